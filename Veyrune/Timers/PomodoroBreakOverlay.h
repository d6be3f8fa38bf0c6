#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;
class QPushButton;
class ThemeManager;
class TimerManager;
class UserDefaults;

// The screen of a pomodoro break: a countdown ring of what is left of the
// break, an invitation to rest and "I'm Back", on the theme's accent. The
// timer counts and ends the break; the overlay only shows it and may end it
// early. It takes every click on its area, so nothing under it reacts, and
// Escape is "I'm Back" too, so the break can always be left.
class PomodoroBreakOverlay : public QWidget
{
    Q_OBJECT

public:
    PomodoroBreakOverlay(
        TimerManager& timer, ThemeManager& theme, UserDefaults& defaults, QWidget* parent = nullptr);

    QString remainingTimeText() const;
    double progress() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void applyTheme();
    void endBreak();

    QPointer<TimerManager> m_timer;
    ThemeManager& m_theme;
    UserDefaults& m_defaults;
    QColor m_accent;
    QColor m_base;
    QWidget* m_ring;
    QLabel* m_remaining;
    QLabel* m_rest;
    QLabel* m_restHint;
    QPushButton* m_back;
    // 0 → 1 and back: the slow breathing of the texts and the faint circles.
    QVariantAnimation m_breathe;
};
