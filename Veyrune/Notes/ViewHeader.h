#pragma once

#include <QWidget>

class QPushButton;

// The title line of a notes or files view, with "Close" (or "Back") when
// the view was opened over another screen.
class ViewHeader : public QWidget
{
    Q_OBJECT

public:
    ViewHeader(const QString& title, const QString& closeText, QWidget* parent = nullptr);

    QPushButton* closeButton() const { return m_close; }

Q_SIGNALS:
    void closeRequested();

private:
    QPushButton* m_close = nullptr;
};
