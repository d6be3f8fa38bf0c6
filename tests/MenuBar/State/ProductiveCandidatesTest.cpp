#include "Veyrune/MenuBar/State/ProductiveCandidates.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace ProductiveCandidates;

const QTimeZone berlin("Europe/Berlin");
const QDateTime now(QDate(2026, 6, 10), QTime(10, 0), berlin);

ProductiveItem item(const char* title, std::optional<qint64> priority = std::nullopt)
{
    ProductiveItem made;
    made.id = QUuid::createUuid();
    made.title = QString::fromLatin1(title);
    made.priority = priority;
    return made;
}

TimeBlockRow blockFor(const ProductiveItem& owner, const char* type, qint64 startMinutes, qint64 seconds)
{
    const QDateTime start = now.addSecs(startMinutes * 60);
    return { QUuid::createUuid(), owner.id, QString::fromLatin1(type), start, start.addSecs(seconds), now };
}

QStringList titles(const QList<ProductiveCandidate>& candidates)
{
    QStringList out;
    for (const auto& c : candidates)
        out.append(c.title);
    return out;
}

class ProductiveCandidatesTest : public testing::Test
{
protected:
    QStringList lines;
    void SetUp() override
    {
        Log::setSink([this](const QString& line) { lines.append(line); });
    }
    void TearDown() override { Log::setSink({}); }
};

TEST_F(ProductiveCandidatesTest, LengthsFitUpToTheAvailableMinutes)
{
    const ProductiveItem goal = item("Goal");
    // 90 min 59 s counts as 90 whole minutes.
    const QList<TimeBlockRow> blocks { blockFor(goal, "Goal", 30, 90 * 60 + 59) };
    const std::pair<qint64, QStringList> cases[] = {
        { 4, {} },
        { 89, {} },
        { 90, { "Goal" } },
        { 500, { "Goal" } },
    };
    for (const auto& [available, expected] : cases)
        EXPECT_EQ(titles(bestFitting({ goal }, {}, blocks, now, available)), expected) << available;
    EXPECT_EQ(bestFitting({ goal }, {}, blocks, now, 90).first().durationMinutes, 90);
    EXPECT_TRUE(lines.contains(
        QStringLiteral("[MakeMeProductive] 🎯 Available time too short: 4 min (need at least 5)")));
}

TEST_F(ProductiveCandidatesTest, RefusesLengthsOfZeroOrLessAndOverflowingDurations)
{
    ProductiveItem backwards = item("Backwards");
    ProductiveItem huge = item("Huge");
    huge.startDate = now.addSecs(3600);
    huge.targetDurationValue = std::numeric_limits<qint64>::max() / 100;
    huge.targetDurationUnit = QStringLiteral("days");
    ProductiveItem targetBeforeStart = item("Target before start");
    targetBeforeStart.startDate = now.addSecs(3600);
    targetBeforeStart.targetDate = now;
    const QList<TimeBlockRow> blocks { blockFor(backwards, "task", 30, -600) };
    const auto all
        = collect({}, { backwards, huge, targetBeforeStart }, blocks, now, [](qint64) { return true; });
    EXPECT_TRUE(all.isEmpty()) << titles(all).join(u", ").toStdString();
    EXPECT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
}

TEST_F(ProductiveCandidatesTest, CollectsByBlocksThenOwnDatesAndRanksByPriorityThenStart)
{
    ProductiveItem urgentGoal = item("Urgent goal", 1);
    ProductiveItem plainTask = item("Plain task");
    plainTask.startDate = now.addSecs(2 * 3600);
    plainTask.targetDurationValue = 1;
    plainTask.targetDurationUnit = QStringLiteral("Hours");
    ProductiveItem earlyTask = item("Early task");
    earlyTask.startDate = now.addSecs(3600);
    earlyTask.targetDurationValue = 30;
    earlyTask.targetDurationUnit = QStringLiteral("minutes");
    ProductiveItem longBlockTask = item("Long block, short own length", 3);
    longBlockTask.startDate = now.addSecs(3 * 3600);
    longBlockTask.targetDate = now.addSecs(3 * 3600 + 20 * 60);
    ProductiveItem done = item("Done", 0);
    done.open = false;
    ProductiveItem startedAlready = item("Started");
    startedAlready.startDate = now;
    startedAlready.targetDurationValue = 10;
    startedAlready.targetDurationUnit = QStringLiteral("minutes");
    const QList<TimeBlockRow> blocks {
        blockFor(urgentGoal, "goal", 60, 3600),
        blockFor(urgentGoal, "goal", 30, 45 * 60), // the earliest future block decides
        blockFor(longBlockTask, "task", 15, 5 * 3600), blockFor(done, "task", 15, 600),
        blockFor(plainTask, "goal", 15, 600), // another type's block does not count
    };
    const auto ranked = bestFitting(
        { urgentGoal }, { plainTask, earlyTask, longBlockTask, done, startedAlready }, blocks, now, 120);
    EXPECT_EQ(titles(ranked),
        (QStringList { "Urgent goal", "Long block, short own length", "Early task", "Plain task" }));
    EXPECT_EQ(ranked[0].durationMinutes, 45);
    ASSERT_TRUE(ranked[0].timeBlock);
    EXPECT_EQ(ranked[1].durationMinutes, 20);
    EXPECT_FALSE(ranked[1].timeBlock);
    EXPECT_EQ(ranked[3].priority, ProductiveCandidate::defaultPriority);
    EXPECT_EQ(ranked[3].durationMinutes, 60);
}

TEST(NoFitPickTest, HighestPriorityBelowFourElseNextStart)
{
    const auto option = [](const char* title, qint64 priority) {
        ProductiveCandidate made;
        made.id = QUuid::createUuid();
        made.title = QString::fromLatin1(title);
        made.priority = priority;
        return made;
    };
    const QList<ProductiveCandidate> relaxed { option("a", 5), option("b", 4), option("c", 5) };
    EXPECT_EQ(mostUrgent(relaxed), std::nullopt);
    EXPECT_EQ(mostUrgent({ option("a", 3), option("b", 1), option("c", 1) }), 1);
    EXPECT_EQ(mostUrgent({}), std::nullopt);

    QHash<QString, QDateTime> starts { { "b", now.addSecs(600) }, { "c", now.addSecs(300) } };
    const auto nextStart = [&](const ProductiveCandidate& c) -> std::optional<QDateTime> {
        if (starts.contains(c.title))
            return starts.value(c.title);
        return std::nullopt;
    };
    EXPECT_EQ(nextToMove(relaxed, nextStart), 2);
    starts.insert("a", now.addSecs(300));
    EXPECT_EQ(nextToMove(relaxed, nextStart), 0) << "equal starts: the first in the list";
    starts.clear();
    EXPECT_EQ(nextToMove(relaxed, nextStart), 0);
    EXPECT_EQ(nextToMove({}, nextStart), std::nullopt);
}

TEST(DurationMinutesTest, ConvertsUnitsWithCheckedProducts)
{
    EXPECT_EQ(durationMinutes(90, QStringLiteral("minutes")), 90);
    EXPECT_EQ(durationMinutes(2, QStringLiteral("HOURS")), 120);
    EXPECT_EQ(durationMinutes(1, QStringLiteral("days")), 1440);
    EXPECT_EQ(durationMinutes(1, QStringLiteral("weeks")), std::nullopt);
    EXPECT_EQ(
        durationMinutes(std::numeric_limits<qint64>::max() / 10, QStringLiteral("hours")), std::nullopt);
}

} // namespace
