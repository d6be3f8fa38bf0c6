#pragma once

#include "Veyrune/Theme/Prompter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

struct AppEnvironment;
class CalendarPermissionManager;
class CalendarTabState;
class HolidayPreferencesManager;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QVBoxLayout;
class SegmentedChoice;
class ToggleSwitch;
class WindowSystem;

// The "Calendar" tab: the dashboard and calendar view the program opens on,
// the timeline panel's place and manners, the link with the desktop's
// calendar folders (access, target, what goes out, export, import, two-way
// sync) and the holidays shown. Its rules are CalendarTabState's.
class CalendarSyncPreferencesView : public QWidget
{
    Q_OBJECT

public:
    CalendarSyncPreferencesView(AppEnvironment& env, HolidayPreferencesManager& holidays,
        CalendarPermissionManager& permissions, QWidget* parent = nullptr);
    ~CalendarSyncPreferencesView() override;

    CalendarTabState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildDefaults(QVBoxLayout& page);
    void buildTimeline(QVBoxLayout& page);
    QWidget* windowControlRow();
    void buildAccess(QVBoxLayout& page);
    void buildSync(QVBoxLayout& page);
    void refresh();
    void showLastSync();
    void requestAccess();
    void showProgress();
    // Waits for a sync action's end and shows its message, if the tab is still there.
    static QCoro::Task<void> showResult(QPointer<CalendarSyncPreferencesView> view, QCoro::Task<QString> run);
    void chooseFile();
    static QCoro::Task<void> askToOpen(
        QPointer<CalendarSyncPreferencesView> view, Prompter::Question question, QString folder);
    static QCoro::Task<void> importChosen(
        QPointer<CalendarSyncPreferencesView> view, Prompter::FileRequest request);

    AppEnvironment& m_env;
    std::unique_ptr<CalendarTabState> m_state;
    SegmentedChoice* m_dashboard = nullptr;
    SegmentedChoice* m_calendarView = nullptr;
    QLabel* m_heightLabel = nullptr;
    QSlider* m_height = nullptr;
    QComboBox* m_monitor = nullptr;
    QWidget* m_overlapWarning = nullptr;
    std::unique_ptr<WindowSystem> m_windows;
    QWidget* m_windowControl = nullptr;
    QLabel* m_windowControlSymbol = nullptr;
    QLabel* m_windowControlText = nullptr;
    QPushButton* m_allowWindowControl = nullptr;
    QLabel* m_accessSymbol = nullptr;
    QLabel* m_accessText = nullptr;
    QLabel* m_accessNote = nullptr;
    QPushButton* m_requestAccess = nullptr;
    ToggleSwitch* m_enabled = nullptr;
    QWidget* m_syncDetails = nullptr;
    QComboBox* m_target = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_importFile = nullptr;
    QPushButton* m_twoWay = nullptr;
    QProgressBar* m_busy = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_lastSync = nullptr;
    // Moves "Last synced: …" on while the tab is shown.
    QTimer* m_lastSyncTimes = nullptr;
    QLabel* m_error = nullptr;
};
