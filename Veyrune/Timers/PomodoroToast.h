#pragma once

#include <QMargins>
#include <QWidget>

class AppNotices;
class QLabel;
class QPushButton;
class QToolButton;
class UserDefaults;

// The card that ends a work cycle: a title, a message, "Start Break", "Wait 5
// minutes" and a close button, in the colours, sizes and fonts of the pomodoro
// toast settings (read again whenever one of them changes). The two action
// buttons, centred under the message, ask for the break or snooze it; every
// button asks its host to hide the card. The card keeps a margin of its own for its shadow.
class PomodoroToast : public QWidget
{
    Q_OBJECT

public:
    // However long its message, the card keeps to this range of widths.
    static constexpr int MinimumWidth = 300;
    static constexpr int MaximumWidth = 400;
    // The room round the card for its shadow, which falls 5 points down.
    static constexpr QMargins Shadow { 10, 5, 10, 15 };

    PomodoroToast(UserDefaults& defaults, AppNotices& center, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setMessage(const QString& message);

    QColor backgroundColor() const { return m_background; }
    QColor textColor() const { return m_text; }
    Qt::Alignment alignment() const;
    bool slidesFromTop() const;

Q_SIGNALS:
    // A button was pressed; the host hides the card.
    void dismissed();

private:
    void applyLook();
    void answer(void (AppNotices::*choice)());

    UserDefaults& m_defaults;
    AppNotices& m_center;
    QColor m_background;
    QColor m_text;
    QWidget* m_card;
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_message;
    QToolButton* m_close;
    QPushButton* m_startBreak;
    QPushButton* m_snooze;
};
