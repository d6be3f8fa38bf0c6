#pragma once

#include <QLineEdit>

// A one-line text field without frame, background or focus ring, for text
// entry straight on a themed panel: the screen around it draws the frame and
// follows focusChanged(). Text flows both ways without a loop: the user's
// edits come out of boundTextChanged(), and setBoundText() writes only a
// value that differs from the last one exchanged, so a screen handing back
// what the user typed never moves the caret.
class UnstyledTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit UnstyledTextField(const QString& placeholder, QWidget* parent = nullptr);

    void setBoundText(const QString& text);

Q_SIGNALS:
    void boundTextChanged(const QString& text);
    void focusChanged(bool focused);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_lastSynced;
};
