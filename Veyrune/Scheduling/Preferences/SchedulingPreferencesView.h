#pragma once

#include <QList>
#include <QWidget>

#include <memory>

struct AppEnvironment;
class ClockTimePicker;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SchedulingPreferencesState;
class ToggleSwitch;
class UnavailableBlockCard;

// The "Scheduling" tab of the preferences: the time zone and whether it
// follows the system, wake and bed times on the clock the user chose, the
// default length of auto-scheduled items, and the weekly unavailable blocks
// with one card each. Each appearance reads the settings and the stored
// block list again.
class SchedulingPreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit SchedulingPreferencesView(AppEnvironment& env, QWidget* parent = nullptr);
    ~SchedulingPreferencesView() override;

    SchedulingPreferencesState& state() { return *m_state; }
    const QList<UnavailableBlockCard*>& cards() const { return m_cards; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeTimeSection();
    QWidget* makeDurationSection();
    QWidget* makeBlocksSection();
    void showValues();
    void showBlocks();
    void showLoadState();

    AppEnvironment& m_env;
    std::unique_ptr<SchedulingPreferencesState> m_state;
    ToggleSwitch* m_autoZone = nullptr;
    QComboBox* m_zone = nullptr;
    ClockTimePicker* m_wake = nullptr;
    ClockTimePicker* m_bed = nullptr;
    ToggleSwitch* m_clock = nullptr;
    QComboBox* m_duration = nullptr;
    QLabel* m_emptyCaption = nullptr;
    QLabel* m_loadProblem = nullptr;
    QPushButton* m_retry = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    QList<UnavailableBlockCard*> m_cards;
    QPushButton* m_add = nullptr;
};
