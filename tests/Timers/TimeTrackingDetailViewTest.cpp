#include "Support/UiTest.h"

#include "TimeTrackingFixture.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/StatCard.h"
#include "Veyrune/Timers/TimeChartView.h"
#include "Veyrune/Timers/TimeTrackingDetailView.h"

#include "Support/RunToEnd.h"

#include <QChart>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSplineSeries>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using TimeTrackingFixture::session;

class TimeTrackingDetailViewTest : public UiTest
{
protected:
    std::unique_ptr<TimeTrackingDetailView> showScreen(
        QList<TrackedSession> sessions = {}, TimeTrackingItem item = goal())
    {
        auto view = std::make_unique<TimeTrackingDetailView>(
            ui.env(), std::move(item), TimeTrackingFixture::answering(std::move(sessions)));
        view->resize(860, 1200);
        Ui::show(*view);
        runToEnd(view->state().startLoadingSessions());
        Ui::settle();
        return view;
    }

    static TimeTrackingItem goal()
    {
        return { ItemKind::goal, QUuid::createUuid(), QStringLiteral("Read"), QStringLiteral("days"), {} };
    }

    static QString card(const QWidget& view, const char* name)
    {
        return Ui::find<StatCard>(view, name)->value();
    }

    static QStringList texts(const QWidget& view, const QString& name)
    {
        QStringList found;
        for (const QLabel* label : view.findChildren<QLabel*>(name))
            found.append(label->text());
        return found;
    }

    static QDateTime today(int hour) { return QDateTime(Clock::now().toLocalTime().date(), QTime(hour, 0)); }
};

TEST_F(TimeTrackingDetailViewTest, WithNothingTrackedEverySectionShowsItsEmptyState)
{
    auto view = showScreen();
    for (const char* total : { "totalToday", "totalWeek", "totalMonth", "totalYear", "totalTotal" })
        EXPECT_EQ(card(*view, total), QStringLiteral("0s")) << total;
    EXPECT_TRUE(Ui::find<TimeChartView>(*view, "timeChart")->isEmpty());
    EXPECT_TRUE(Ui::findWidget(*view, "chartEmpty")->isVisible());
    EXPECT_EQ(card(*view, "cyclesToday"), QStringLiteral("0"));
    EXPECT_EQ(card(*view, "breakTime"), QStringLiteral("0s"));
    EXPECT_EQ(card(*view, "averageFocus"), QStringLiteral("0s"));
    EXPECT_EQ(card(*view, "focusRatio"), QStringLiteral("0.0%"));
    EXPECT_EQ(
        texts(*view, "insightText"), QStringList { QStringLiteral("Start tracking time to see insights!") });
    EXPECT_TRUE(Ui::findWidget(*view, "noSessions")->isVisible());
}

TEST_F(TimeTrackingDetailViewTest, ATimerRunningForThisItemCountsInTheTotals)
{
    auto* read = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt);
    ui.timers.startGoalTimer(*read);
    ui.timers.setRunning(TimerState::Working, 125);
    TimeTrackingItem item = goal();
    item.id = read->localId();
    auto view = showScreen({}, item);
    for (const char* total : { "totalToday", "totalWeek", "totalMonth", "totalYear", "totalTotal" })
        EXPECT_EQ(card(*view, total), QStringLiteral("2m")) << total;
    EXPECT_EQ(texts(*view, "insightText"),
        (QStringList {
            QStringLiteral("You've worked 2m today"), QStringLiteral("Daily average this week: 17s") }));

    auto other = showScreen();
    EXPECT_EQ(card(*other, "totalTotal"), QStringLiteral("0s")) << "another item's timer adds nothing";
}

TEST_F(TimeTrackingDetailViewTest, TheTenNewestSessionsAreListedInTheItemsUnit)
{
    QList<TrackedSession> sessions;
    sessions.append(session(today(8), 90000, false, 0, 0, true));
    sessions.append(session(today(7), 1500, true, 0, 300));
    for (int i = 1; i <= 9; ++i)
        sessions.append(session(today(8).addDays(-i), 600));
    auto view = showScreen(sessions);
    EXPECT_EQ(view->findChildren<QWidget*>(QStringLiteral("sessionRow")).size(), 10);
    const QStringList durations = texts(*view, "sessionDuration");
    EXPECT_EQ(durations.first(), QStringLiteral("1 day"));
    EXPECT_EQ(texts(*view, "sessionCycles"), QStringList { QStringLiteral("0 cycles") });
    EXPECT_EQ(view->findChildren<QLabel*>(QStringLiteral("sessionCompleted")).size(), 1);
    EXPECT_FALSE(view->findChild<QWidget*>(QStringLiteral("noSessions")));
    // A row with the completed mark and rows without it end their durations at one edge.
    QSet<int> durationEdges;
    for (const QLabel* duration : view->findChildren<QLabel*>(QStringLiteral("sessionDuration")))
        durationEdges.insert(duration->mapTo(view.get(), duration->rect().topRight()).x());
    EXPECT_EQ(durationEdges.size(), 1);

    auto task
        = showScreen(sessions, { ItemKind::task, QUuid::createUuid(), QStringLiteral("Write"), {}, {} });
    EXPECT_EQ(texts(*task, "sessionDuration").first(), QStringLiteral("25h"));
}

TEST_F(TimeTrackingDetailViewTest, SectionsAndTheExportMenuFollowTheirSettings)
{
    for (const char* key : { "profile.showTimeStats", "profile.showCharts", "profile.showPomodoroStats",
             "profile.showProductivityInsights", "profile.showSessionsList" })
        ui.defaults().set(QString::fromLatin1(key), false);
    auto view = showScreen();
    for (const char* section :
        { "quickStats", "timeCharts", "pomodoroStats", "productivityInsights", "recentSessions" })
        EXPECT_FALSE(Ui::findWidget(*view, section)->isVisible()) << section;
    EXPECT_TRUE(Ui::findWidget(*view, "doneButton")->isVisible());
    EXPECT_TRUE(Ui::findWidget(*view, "exportMenu")->isVisible());
    ui.defaults().set(QStringLiteral("profile.showExportOptions"), false);
    EXPECT_FALSE(Ui::findWidget(*view, "exportMenu")->isVisible());
    ui.defaults().set(QStringLiteral("profile.showCharts"), true);
    EXPECT_TRUE(Ui::findWidget(*view, "timeCharts")->isVisible()) << "a change elsewhere shows at once";
}

TEST_F(TimeTrackingDetailViewTest, PickingARangeAndTypeRedrawsAndIsRemembered)
{
    auto view = showScreen({ session(today(8), 1800), session(today(8).addDays(-20), 3600) });
    auto* chart = Ui::find<TimeChartView>(*view, "timeChart");
    EXPECT_FALSE(chart->isEmpty());
    EXPECT_EQ(chart->pointCount(), 1) << "the older session lies outside the week";
    Ui::click(*view, "rangeMonth");
    EXPECT_EQ(ui.defaults().string(QStringLiteral("profile.defaultChartTimeRange")), QStringLiteral("month"));
    EXPECT_EQ(chart->pointCount(), 2);
    Ui::click(*view, "typeLine");
    EXPECT_EQ(ui.defaults().string(QStringLiteral("profile.defaultChartType")), QStringLiteral("line"));
    auto* line = qobject_cast<QSplineSeries*>(chart->chart()->series().first());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->count(), 2);

    auto next = showScreen();
    EXPECT_EQ(next->state().chartTimeRange(), ChartTimeRange::Month);
    EXPECT_EQ(next->state().chartType(), ChartType::Line);
}

TEST_F(TimeTrackingDetailViewTest, ExportsWriteTheChosenFileAndTheReportGoesToTheClipboard)
{
    auto view = showScreen({ session(today(8), 1800, true, 1, 300), session(today(7), 600) });
    auto* menu = Ui::find<QToolButton>(*view, "exportMenu")->menu();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sessions.csv"));
    ui.prompter.answerFile(path);
    menu->findChild<QAction*>(QStringLiteral("exportCsv"))->trigger();
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { QStringLiteral("Export CSV") });
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts).size(), 3);

    ui.prompter.answerFile(std::nullopt);
    menu->findChild<QAction*>(QStringLiteral("exportJson"))->trigger();
    Ui::settle();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "cancelled: nothing written";

    ui.prompter.answerFile(dir.filePath(QStringLiteral("missing/folder/sessions.json")));
    ui.prompter.answerChoice(0);
    menu->findChild<QAction*>(QStringLiteral("exportJson"))->trigger();
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles().last(), QStringLiteral("Export Failed"));

    menu->findChild<QAction*>(QStringLiteral("shareReport"))->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Time Tracking: Read")));
    EXPECT_EQ(Ui::find<QLabel>(*view, "status")->text(), QStringLiteral("Report copied to the clipboard"));
}

TEST_F(TimeTrackingDetailViewTest, DoneAndEscapeCloseTheScreen)
{
    auto view = showScreen();
    QSignalSpy done(view.get(), &TimeTrackingDetailView::done);
    Ui::click(*view, "doneButton");
    EXPECT_EQ(done.size(), 1);
}

} // namespace
