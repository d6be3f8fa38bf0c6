#include "Veyrune/Sync/Engine/PushCensus.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Sync/Engine/PushRefusals.h"
#include "Veyrune/Sync/Engine/PushStage.h"

#include "Veyrune/Platform/Backend/BackendError.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The words of the question before a sign-out: items by kind and title,
// the rest by kind and count, five at most, then how many more.
namespace {

class PushCensusWords : public testing::Test
{
protected:
    PushRow taskRow(const QString& title)
    {
        return rowOf(std::make_unique<LocalTask>(QUuid::createUuid(), title, std::nullopt));
    }
    PushRow goalRow(const QString& title)
    {
        return rowOf(std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
    }
    // A child row, counted by its table alone.
    static PushRow childRow()
    {
        PushRow row;
        row.text = QUuid::createUuid().toByteArray();
        return row;
    }
    // The row, refused by the server of `table` with `code`.
    PushRow refused(const QString& table, PushRow row, const char* code)
    {
        refusals.refuse(table, row,
            BackendError::fromHttp(400, QByteArray(R"({"code":")") + code + R"(","message":"refused"})"));
        return row;
    }

    std::vector<std::unique_ptr<PersistentModel>> models;
    PushRefusals refusals;

private:
    PushRow rowOf(std::unique_ptr<PersistentModel> model)
    {
        PushRow row = childRow();
        row.model = model.get();
        models.push_back(std::move(model));
        return row;
    }
};

TEST_F(PushCensusWords, NameItemsCountTheRestAndStopAtFive)
{
    struct Case
    {
        const char* name;
        std::function<void(PushCensus&)> count;
        const char* said;
    };
    const QList<Case> cases {
        { "nothing", [](PushCensus&) {}, "" },
        { "one task", [this](PushCensus& c) { c.countRows("tasks", { taskRow("Buy shoes") }); },
            "Task \"Buy shoes\"" },
        { "a task and its notes",
            [this](PushCensus& c) {
                c.countRows("tasks", { taskRow("Buy shoes") });
                c.countRows("task_notes", { childRow(), childRow() });
            },
            "Task \"Buy shoes\" and 2 notes" },
        { "notes of several kinds are one group",
            [](PushCensus& c) {
                c.countRows("notes", { childRow() });
                c.countRows("habit_notes", { childRow(), childRow() });
            },
            "3 notes" },
        { "an item without a title is counted",
            [this](PushCensus& c) {
                c.countRows("tasks", { taskRow("  "), taskRow("") });
            },
            "2 tasks" },
        { "deletions, marks and the store's unreadable parts",
            [](PushCensus& c) {
                c.countDeletions("goal_steps", 2);
                c.countChanges("task_note_read_status", 1);
                c.countUnreadable();
            },
            "2 deleted steps, 1 read mark and 1 part of your data that could not be read" },
        { "seven goals",
            [this](PushCensus& c) {
                QList<PushRow> rows;
                for (const char* title : { "A", "B", "C", "D", "E", "F", "G" })
                    rows.append(goalRow(QString::fromLatin1(title)));
                c.countRows("goals", rows);
            },
            "Goal \"A\", Goal \"B\", Goal \"C\", Goal \"D\", Goal \"E\" and 2 more" },
        { "the more counts changes, not groups",
            [this](PushCensus& c) {
                c.countRows("goals", { goalRow("A"), goalRow("B"), goalRow("C"), goalRow("D") });
                c.countRows("goal_steps", { childRow(), childRow(), childRow() });
                c.countRows("time_blocks", { childRow(), childRow() });
            },
            "Goal \"A\", Goal \"B\", Goal \"C\", Goal \"D\", 3 steps and 2 more" },
        { "a refused item comes first, with its reason",
            [this](PushCensus& c) {
                c.countRows("goals", { goalRow("Run") }, &refusals);
                c.countRows("tasks", { refused("tasks", taskRow("Buy shoes"), "22001") }, &refusals);
            },
            "Task \"Buy shoes\": its text is too long for the server and Goal \"Run\"" },
        { "refused rows of a kind are counted apart from the others",
            [this](PushCensus& c) {
                c.countRows("task_notes",
                    { childRow(), refused("task_notes", childRow(), "42501"),
                        refused("task_notes", childRow(), "42501") },
                    &refusals);
                c.countRows("goals", { refused("goals", goalRow("Run"), "23503") }, &refusals);
            },
            "2 notes: the server does not let you change them, Goal \"Run\": the server refused it and "
            "1 note" },
        { "a refusal of the same row's table only",
            [this](PushCensus& c) {
                const PushRow row = refused("tasks", childRow(), "22001");
                c.countRows("task_notes", { row }, &refusals);
            },
            "1 note" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PushCensus census;
        c.count(census);
        EXPECT_EQ(census.description(), QString::fromUtf8(c.said));
        EXPECT_EQ(census.isEmpty(), QByteArray(c.said).isEmpty());
    }
}

} // namespace
