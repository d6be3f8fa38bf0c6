#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "TimeTrackingFixture.h"
#include "Timers/State/TimerTestSupport.h"

#include "Veyrune/Theme/DialogPrompter.h"
#include "Veyrune/Timers/PomodoroBreakOverlay.h"
#include "Veyrune/Timers/PomodoroToast.h"
#include "Veyrune/Timers/PrompterStartHookApproval.h"
#include "Veyrune/Timers/TimeTrackingDetailView.h"
#include "Veyrune/Timers/TimersPreferencesView.h"

#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// A screen that needs a running timer, with the timer kept alive beside it.
class WithTimer : public QWidget
{
public:
    explicit WithTimer(UiEnvironment& ui)
        : timer(std::make_unique<TimerFixture>(ui.context(), ui.defaults(), ui.notifications()))
    {
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }
    std::unique_ptr<TimerFixture> timer;
};

const GalleryRegistration breakOverlay { { QStringLiteral("pomodoro-break-overlay"), QSize(900, 720),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<WithTimer>(ui);
        TimerManager& timer = stage->timer->timer();
        timer.setUsePomodoroTimer(true);
        timer.startGoalTimer(*stage->timer->addGoal(QStringLiteral("Write the report")));
        timer.startBreak();
        stage->timer->ticks().fire(107);
        stage->layout()->addWidget(new PomodoroBreakOverlay(timer, ui.theme(), ui.defaults(), stage.get()));
        return stage;
    } } };

const GalleryRegistration toast { { QStringLiteral("pomodoro-toast"), QSize(380, 0),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto card = std::make_unique<PomodoroToast>(ui.defaults(), ui.notifications());
        card->setTitle(QStringLiteral("Time for a Break!"));
        card->setMessage(QStringLiteral("You've worked for 25 minutes."));
        return card;
    } } };

} // namespace

namespace {

const GalleryRegistration timersTab { { QStringLiteral("timers-preferences"), QSize(520, 640),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.defaults().set(QStringLiteral("profile.usePomodoroTimer"), true);
        ui.defaults().set(QStringLiteral("profile.pomodoroWorkDuration"), qint64(50));
        ui.defaults().set(QStringLiteral("profile.pomodoroToastPosition"), QStringLiteral("bottomRight"));
        return std::make_unique<TimersPreferencesView>(ui.env());
    } } };

} // namespace

namespace {

const GalleryRegistration timeTracking { { QStringLiteral("time-tracking"), QSize(860, 1500),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const TimeTrackingItem goal { ItemKind::goal, QUuid::createUuid(), QStringLiteral("Write the thesis"),
            QStringLiteral("hours"), {} };
        ui.defaults().set(QStringLiteral("profile.defaultChartTimeRange"), QStringLiteral("month"));
        auto view = std::make_unique<TimeTrackingDetailView>(ui.env(), goal,
            TimeTrackingFixture::answering(TimeTrackingFixture::monthOfWork(goal.id, Clock::now())));
        view->state().startLoadingSessions();
        return view;
    } } };

} // namespace

namespace {

// What a partner's shared item would start, named as installed here.
const GalleryRegistration sharedAppQuestion { { QStringLiteral("shared-app-question"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        const LaunchTarget installed { QStringLiteral("org.gnome.Calculator.desktop"),
            QStringLiteral("Calculator"), QStringLiteral("accessories-calculator"),
            QStringLiteral("/usr/bin/gnome-calculator") };
        return std::unique_ptr<QWidget>(DialogPrompter::questionBox(nullptr,
            PrompterStartHookApproval::question(QStringLiteral("Monthly budget"), installed,
                PrompterStartHookApproval::Occasion::timerStart)));
    } } };

} // namespace
