#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Models/LocalStep.h"

#include <gtest/gtest.h>

// A pull writes a record's columns into a model by name. Where each column
// lands is found once per record type, model and renames; these records share
// one set of columns in different orders, so a plan kept under the wrong key
// writes into the wrong property.
namespace {

struct StepRow
{
    QUuid id;
    QString goalId; // text, for a property that holds an id
    QString title;
    std::optional<qint64> priority;
    std::optional<QDateTime> dueDate;
    bool completed = false;
    std::optional<QString> moment;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("title", self.title);
        v("priority", self.priority);
        v("due_date", self.dueDate);
        v("completed", self.completed);
        v("moment", self.moment);
    }
};

// The same columns the other way round.
struct ReversedStepRow
{
    std::optional<QString> moment;
    bool completed = false;
    std::optional<QDateTime> dueDate;
    std::optional<qint64> priority;
    QString title;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("moment", self.moment);
        v("completed", self.completed);
        v("due_date", self.dueDate);
        v("priority", self.priority);
        v("title", self.title);
    }
};

const RecordFields::ColumnNames& copied()
{
    static const RecordFields::ColumnNames columns { "goal_id", "title", "priority", "due_date", "completed",
        "moment" };
    return columns;
}

const RecordFields::Renames& momentAsTimeOfDay()
{
    static const RecordFields::Renames renames { { "moment", "timeOfDay" } };
    return renames;
}

const RecordFields::Renames& momentAsTargetDurationUnit()
{
    static const RecordFields::Renames renames { { "moment", "targetDurationUnit" } };
    return renames;
}

TEST(RecordFieldsTest, EachRecordTypeAndRenameWritesItsColumnsWhereTheyBelong)
{
    const QUuid goal = QUuid::createUuid();
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(1767607200123, Qt::UTC);
    const StepRow row { QUuid::createUuid(), goal.toString(QUuid::WithoutBraces), QStringLiteral("Pack"), 2,
        due.toOffsetFromUtc(-5 * 3600), true, QStringLiteral("evening") };
    const ReversedStepRow reversed { QStringLiteral("week"), false, std::nullopt, 4, QStringLiteral("Ship") };

    // Twice each, so that the second write follows the kept plan.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LocalStep step(QUuid::createUuid(), QUuid(), QStringLiteral("before"), std::nullopt);
        RecordFields::writeColumns(row, step, copied(), momentAsTimeOfDay());
        EXPECT_EQ(step.goalId(), goal) << "an id given as text is converted";
        EXPECT_EQ(step.title(), QStringLiteral("Pack"));
        EXPECT_EQ(step.priority(), 2);
        EXPECT_EQ(step.dueDate(), due);
        EXPECT_EQ(step.value(LocalStep::DueDate).toDateTime().timeSpec(), Qt::UTC);
        EXPECT_TRUE(step.completed());
        EXPECT_EQ(step.timeOfDay(), QStringLiteral("evening"));
        EXPECT_EQ(step.targetDurationUnit(), std::nullopt);

        RecordFields::writeColumns(reversed, step, copied(), momentAsTargetDurationUnit());
        EXPECT_EQ(step.title(), QStringLiteral("Ship"));
        EXPECT_EQ(step.priority(), 4);
        EXPECT_EQ(step.dueDate(), std::nullopt) << "an empty optional empties the property";
        EXPECT_FALSE(step.completed());
        EXPECT_EQ(step.targetDurationUnit(), QStringLiteral("week"));
        EXPECT_EQ(step.timeOfDay(), QStringLiteral("evening"));
        EXPECT_EQ(step.goalId(), goal) << "a column the record lacks stays";
    }
}

TEST(RecordFieldsTest, RenamesMadeForOneWriteEachKeepTheirOwnPlan)
{
    // Each set lives for one write only, so the next may be made where the last one was.
    const StepRow row { QUuid::createUuid(), QUuid::createUuid().toString(QUuid::WithoutBraces),
        QStringLiteral("Pack"), 2, std::nullopt, false, QStringLiteral("evening") };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LocalStep asTime(QUuid::createUuid(), QUuid(), QStringLiteral("before"), std::nullopt);
        RecordFields::writeColumns(
            row, asTime, copied(), RecordFields::Renames { { "moment", "timeOfDay" } });
        EXPECT_EQ(asTime.timeOfDay(), QStringLiteral("evening"));
        EXPECT_EQ(asTime.targetDurationUnit(), std::nullopt);

        LocalStep asUnit(QUuid::createUuid(), QUuid(), QStringLiteral("before"), std::nullopt);
        RecordFields::writeColumns(
            row, asUnit, copied(), RecordFields::Renames { { "moment", "targetDurationUnit" } });
        EXPECT_EQ(asUnit.targetDurationUnit(), QStringLiteral("evening"));
        EXPECT_EQ(asUnit.timeOfDay(), std::nullopt);
    }
}

} // namespace
