#pragma once

#include <QDialog>

class HabitDetailState;
class ThemeManager;
class QGridLayout;
class QVBoxLayout;

// The habit's record at a glance, in a sheet: the current and longest
// streak, the share of logs done, the completions, the slips of a habit to
// reduce, and the ten latest logs. It writes nothing; "Done" closes it.
class HabitTrackingView : public QDialog
{
    Q_OBJECT

public:
    HabitTrackingView(HabitDetailState& state, ThemeManager& theme, QWidget* parent = nullptr);

    void load();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyBackground();

    HabitDetailState& m_state;
    ThemeManager& m_theme;
    QGridLayout* m_cards;
    QVBoxLayout* m_recent;
};
