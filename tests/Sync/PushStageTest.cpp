#include "Veyrune/Sync/PushStage.h"

#include "Veyrune/Backend/GoalDomainUploads.h"
#include "Veyrune/Backend/HabitRecords.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime monday(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());

HabitLogRow logOf(const QUuid& habit, const QUuid& user, const QDateTime& day)
{
    HabitLogRow row;
    row.id = QUuid::createUuid();
    row.habitId = habit;
    row.userId = user;
    row.logDate = day;
    return row;
}

template <typename Record>
PushRow rowAt(const Record& record, int minute)
{
    return PushRow::of(record, nullptr, monday.addSecs(minute * 60));
}

} // namespace

// Each case's rows go through one conflict target; `kept` names the rows
// (by position) the upload sends.
TEST(PushStageBatch, KeepsTheNewestRowOfEachConflictKey)
{
    const QUuid habit = QUuid::createUuid();
    const QUuid user = QUuid::createUuid();
    HabitLogRow sameDay = logOf(habit, user, monday);
    HabitLogRow edited = sameDay;
    edited.value = 2;
    LinkUpload work { QUuid::createUuid(), QUuid::createUuid(), monday };
    LinkUpload home { work.goalId, QUuid::createUuid(), monday };

    struct Case
    {
        const char* name;
        QString onConflict;
        QList<PushRow> rows;
        QList<qsizetype> kept;
    };
    const QList<Case> cases {
        { "logs of two days under columns the row keys do not pick",
            QStringLiteral("habit_id,user_id,log_date"),
            { rowAt(logOf(habit, user, monday), 1), rowAt(logOf(habit, user, monday.addDays(1)), 2) },
            { 0, 1 } },
        { "two logs of one day: the newer goes", QStringLiteral("habit_id,user_id,log_date"),
            { rowAt(logOf(habit, user, monday), 5), rowAt(logOf(habit, user, monday), 1) }, { 0 } },
        { "one day of two users", QStringLiteral("habit_id,user_id,log_date"),
            { rowAt(logOf(habit, user, monday), 1), rowAt(logOf(habit, QUuid::createUuid(), monday), 1) },
            { 0, 1 } },
        { "one id twice: the newer goes", QString(), { rowAt(sameDay, 1), rowAt(edited, 3) }, { 1 } },
        { "one id twice at one time: the first goes", QStringLiteral("id"),
            { rowAt(sameDay, 1), rowAt(edited, 1) }, { 0 } },
        { "links without an id, one goal and two tags", QStringLiteral("goal_id,tag_id"),
            { rowAt(work, 1), rowAt(home, 1), rowAt(work, 2) }, { 2, 1 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QList<PushRow> batch = PushStage::onePerConflictKey(test.rows, test.onConflict);
        ASSERT_EQ(batch.size(), test.kept.size());
        for (qsizetype i = 0; i < batch.size(); ++i)
            EXPECT_EQ(batch[i].text, test.rows[test.kept[i]].text) << "row " << i;
    }
}
