#include "TimerTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Timers/State/TimeTrackingExport.h"
#include "Veyrune/Timers/State/TimeTrackingState.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A loader whose answers the test hands out, in any order.
class GatedLoader : public QObject
{
    Q_OBJECT

public:
    TimerSessionLoading::Loader loader()
    {
        return [this](ItemKind, QUuid) { return answer(started++); };
    }

    // A member, not the lambda, is the coroutine: the lambda may go before it ends.
    QCoro::Task<TimerSessionLoading::Loaded> answer(int call)
    {
        for (;;) {
            const std::optional<int> opened = co_await qCoro(this, &GatedLoader::opened);
            if (opened == call)
                co_return answers.value(call);
        }
    }

    void open(int call)
    {
        Q_EMIT opened(call);
        TimerFixture::settle();
    }

    int started = 0;
    QMap<int, TimerSessionLoading::Loaded> answers;

Q_SIGNALS:
    void opened(int call);
};

TrackedSession sessionOf(qint64 seconds)
{
    TrackedSession s;
    s.localId = QUuid::createUuid();
    s.startedAt = TimerFixture::Start;
    s.durationSeconds = seconds;
    return s;
}

class TimeTrackingStateTest : public ::testing::Test
{
protected:
    std::unique_ptr<TimeTrackingState> makeState(TimeTrackingItem item = goalItem())
    {
        return std::make_unique<TimeTrackingState>(
            std::move(item), TimeTrackingState::Services { gate.loader(), f.defaults(), &f.timer() });
    }

    static TimeTrackingItem goalItem()
    {
        return { ItemKind::goal, QUuid::createUuid(), QStringLiteral("Read"), QStringLiteral("days"), {} };
    }

    TimerFixture f;
    GatedLoader gate;
};

TEST_F(TimeTrackingStateTest, AnOlderLoadThatEndsLastIsDropped)
{
    gate.answers[0] = { TimerSessionLoading::Loaded::Source::Backend, { sessionOf(1) } };
    gate.answers[1] = { TimerSessionLoading::Loaded::Source::Backend, { sessionOf(2), sessionOf(3) } };
    auto state = makeState();
    state->startLoadingSessions();
    state->startLoadingSessions();
    EXPECT_TRUE(state->isLoading());

    gate.open(1);
    EXPECT_EQ(state->timerSessions().size(), 2);
    EXPECT_FALSE(state->isLoading());
    gate.open(0);
    EXPECT_EQ(state->timerSessions().size(), 2) << "the older answer arrived last and was dropped";
}

TEST_F(TimeTrackingStateTest, ALoadThatOutlivesItsScreenTouchesNothing)
{
    gate.answers[0] = { TimerSessionLoading::Loaded::Source::Local, { sessionOf(1) } };
    auto state = makeState();
    state->startLoadingSessions();
    state.reset();
    gate.open(0);
    SUCCEED() << "no access to the released screen";
}

TEST_F(TimeTrackingStateTest, NobodySignedInKeepsWhatIsShown)
{
    gate.answers[0] = { TimerSessionLoading::Loaded::Source::Local, { sessionOf(1) } };
    gate.answers[1] = {};
    auto state = makeState();
    state->startLoadingSessions();
    gate.open(0);
    state->startLoadingSessions();
    gate.open(1);
    EXPECT_EQ(state->timerSessions().size(), 1);
    EXPECT_FALSE(state->isLoading());
}

TEST_F(TimeTrackingStateTest, StoredChartChoicesOpenTheScreenAndPicksAreRemembered)
{
    const struct
    {
        QVariant range;
        QVariant type;
        ChartTimeRange openRange;
        ChartType openType;
    } cases[] = {
        { QVariant(), QVariant(), ChartTimeRange::Week, ChartType::Bar },
        { QStringLiteral("quarter"), QStringLiteral("line"), ChartTimeRange::Quarter, ChartType::Line },
        { QStringLiteral("Month"), QStringLiteral("Line"), ChartTimeRange::Week, ChartType::Bar },
        { qint64(3), true, ChartTimeRange::Week, ChartType::Bar },
    };
    for (const auto& c : cases) {
        f.defaults().set(QStringLiteral("profile.defaultChartTimeRange"), c.range);
        f.defaults().set(QStringLiteral("profile.defaultChartType"), c.type);
        auto state = makeState();
        state->appear();
        EXPECT_EQ(state->chartTimeRange(), c.openRange);
        EXPECT_EQ(state->chartType(), c.openType);
        EXPECT_EQ(f.defaults().object(QStringLiteral("profile.defaultChartTimeRange")), c.range)
            << "opening never rewrites the stored choice";
    }

    auto first = makeState();
    first->appear();
    first->setChartTimeRange(ChartTimeRange::Month);
    first->setChartType(ChartType::Line);
    EXPECT_EQ(f.defaults().string(QStringLiteral("profile.defaultChartTimeRange")), QStringLiteral("month"));
    auto second = makeState();
    second->appear();
    EXPECT_EQ(second->chartTimeRange(), ChartTimeRange::Month);
    EXPECT_EQ(second->chartType(), ChartType::Line);
}

TEST_F(TimeTrackingStateTest, AppearingLoadsShortlyAfter)
{
    gate.answers[0] = { TimerSessionLoading::Loaded::Source::Local, { sessionOf(1) } };
    auto state = makeState();
    state->appear();
    EXPECT_EQ(gate.started, 0);
    QElapsedTimer waited;
    waited.start();
    while (gate.started == 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(gate.started, 1);
    gate.open(0);
    EXPECT_EQ(state->timerSessions().size(), 1);
}

TEST_F(TimeTrackingStateTest, TheRunningTimerOfThisItemAddsToTheTotals)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    auto state = makeState(TimeTrackingItem::of(*goal));
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(90);
    EXPECT_EQ(state->figures().trackedSecondsTotal, 90);
    auto other = makeState();
    EXPECT_EQ(other->figures().trackedSecondsTotal, 0);
}

TEST_F(TimeTrackingStateTest, DurationsUseTheGoalsUnitOnlyOnAGoalScreen)
{
    auto goalScreen = makeState();
    EXPECT_EQ(goalScreen->durationText(90000), QStringLiteral("1 day"));
    auto taskScreen = makeState({ ItemKind::task, QUuid::createUuid(), QStringLiteral("Write"), {}, {} });
    EXPECT_EQ(taskScreen->durationText(90000), QStringLiteral("25h"));
    EXPECT_EQ(taskScreen->item().effectiveGoalId(), std::nullopt);
}

TEST_F(TimeTrackingStateTest, SectionsFollowTheirSettings)
{
    auto state = makeState();
    QSignalSpy changed(state.get(), &TimeTrackingState::settingsChanged);
    EXPECT_TRUE(state->showsSection(TimeTrackingState::Section::Charts));
    f.defaults().set(QStringLiteral("profile.showCharts"), false);
    EXPECT_FALSE(state->showsSection(TimeTrackingState::Section::Charts));
    f.defaults().set(QStringLiteral("profile.showExportOptions"), false);
    EXPECT_FALSE(state->showsExportOptions());
    EXPECT_EQ(changed.size(), 2);
}

TEST(TimeTrackingExportTest, ExportsCarryEverySession)
{
    TrackedSession s = sessionOf(90);
    s.startedAt = QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
    s.endedAt = s.startedAt.addSecs(90);
    s.isPomodoroSession = true;
    s.pomodoroCyclesCompleted = 1;
    const TimeTrackingItem item { ItemKind::goal, QUuid::createUuid(), QStringLiteral("Read: ch/1"), {}, {} };

    const QStringList lines = QString::fromUtf8(TimeTrackingExport::csv({ s })).split(u'\n');
    EXPECT_EQ(
        lines.value(1), QStringLiteral("2026-03-10T09:00:00.000Z,2026-03-10T09:01:30.000Z,90,1m,yes,1,0,no"));

    const QJsonObject json = QJsonDocument::fromJson(TimeTrackingExport::json(item, { s })).object();
    EXPECT_EQ(json.value("item").toObject().value("title").toString(), item.title);
    EXPECT_EQ(json.value("sessions").toArray().first().toObject().value("duration_seconds").toInt(), 90);
    // The title a partner wrote never names the file.
    EXPECT_EQ(TimeTrackingExport::fileName(item, QLatin1StringView("csv")),
        item.id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".csv"));
}

// The export's item names its kind by its word in lower case.
TEST(TimeTrackingExportTest, TheJsonNamesTheItemsKind)
{
    const std::pair<ItemKind, const char*> cases[] { { ItemKind::goal, "goal" }, { ItemKind::task, "task" },
        { ItemKind::habit, "habit" } };
    for (const auto& [kind, word] : cases) {
        const TimeTrackingItem item { kind, QUuid::createUuid(), QStringLiteral("Read"), {}, {} };
        const QJsonObject json = QJsonDocument::fromJson(TimeTrackingExport::json(item, {})).object();
        EXPECT_EQ(json.value("item").toObject().value("kind").toString(), word);
    }
}

} // namespace

#include "TimeTrackingStateTest.moc"
