#pragma once

#include "CappedTextView.h"

// A multi-line editor without frame, background, scroll bars or inner
// margin, for text straight on a themed panel. Like UnstyledTextField, the
// text flows both ways without a loop; a text set from outside keeps the
// selection where its start still lies within the new text. A click always
// reports the focus, even one that leaves the caret where it was.
class UnstyledTextView : public CappedTextView
{
    Q_OBJECT

public:
    explicit UnstyledTextView(const QString& placeholder, QWidget* parent = nullptr);

    void setBoundText(const QString& text);
    // The platform's text colour and font where the caller gives none.
    void setTextColor(const QColor& color);

Q_SIGNALS:
    void boundTextChanged(const QString& text);
    void focusChanged(bool focused);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_lastSynced;
    bool m_settingText = false;
};
