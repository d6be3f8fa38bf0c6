#include "Veyrune/Sync/Engine/PushStage.h"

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

// The columns a row keeps for conflict keys and log lines read as the row's
// JSON says them: ids as upper-case text, dates in the upload's format, an
// empty column as null; a column the row does not keep reads as undefined.
TEST(PushStageRowKeys, ReadAsTheRowsJsonSaysThem)
{
    StepUpload dated;
    dated.id = QUuid::createUuid();
    dated.goalId = QUuid::createUuid();
    dated.title = QStringLiteral("Draft the outline");
    dated.startDate = monday.addSecs(9 * 3600 + 30 * 60);
    dated.pending = true;
    StepUpload undated = dated;
    undated.id = QUuid::createUuid();
    undated.startDate.reset();
    undated.pending = false;
    LinkUpload link { QUuid::createUuid(), QUuid::createUuid(), monday };

    struct Case
    {
        const char* name;
        PushRow row;
        QJsonObject json;
        std::optional<QUuid> id;
    };
    const QList<Case> cases {
        { "a dated pending step", rowAt(dated, 1), dated.toJson(), dated.id },
        { "a step without a start", rowAt(undated, 1), undated.toJson(), undated.id },
        { "a link without an id", rowAt(link, 1), link.toJson(), std::nullopt },
    };
    const QList<QLatin1StringView> kept { QLatin1StringView("id"), QLatin1StringView("goal_id"),
        QLatin1StringView("tag_id"), QLatin1StringView("title"), QLatin1StringView("start_date"),
        QLatin1StringView("pending") };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (const QLatin1StringView column : kept) {
            const QJsonValue expected
                = test.json.contains(column) ? test.json.value(column) : QJsonValue(QJsonValue::Undefined);
            EXPECT_EQ(test.row.keys.value(column), expected) << column.data();
        }
        EXPECT_EQ(test.row.keys.value(QLatin1StringView("completed")), QJsonValue(QJsonValue::Undefined));
        EXPECT_EQ(test.row.keys.uuid(QLatin1StringView("id")), test.id);
    }
}
