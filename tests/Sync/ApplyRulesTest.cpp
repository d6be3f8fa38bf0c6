#include "Veyrune/Sync/Engine/ApplyRules.h"

#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include "Support/StoreFixture.h"

#include <gtest/gtest.h>

namespace {

// The least a pulled row holds for the rules: its id, one column and its edit time.
struct PulledTitle
{
    QUuid id;
    QString title;
    QDateTime updatedAt;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("title", self.title);
        v("updated_at", self.updatedAt);
    }
};

struct Case
{
    const char* name;
    bool editedHere;
    qint64 pulledSecondsAfterLocal;
    QString expectedTitle;
    int expectedKept;
};

class ApplyRulesTest : public StoreFixture
{
protected:
    // A task as the last pull left it, then, when `editedHere`, retitled by
    // the user: a change the push has not sent yet.
    LocalTask* storedTask(bool editedHere)
    {
        LocalTask* task = nullptr;
        {
            UnrecordedChanges pulled(context());
            task = context().insert(
                std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("Pulled"), std::nullopt));
            task->setPending(false);
            task->setUpdatedAt(now);
            EXPECT_TRUE(context().save().ok());
        }
        if (editedHere) {
            task->setTitle(QStringLiteral("Local"));
            task->setUpdatedAt(now);
            EXPECT_TRUE(context().save().ok());
        }
        return task;
    }
};

} // namespace

// The pulled row replaces a local one unless the local one holds an unsent
// edit at least as late: the server's copy of this device's own upload comes
// back with the same time and must not undo a later local edit either.
TEST_F(ApplyRulesTest, AnUnsentEditYieldsOnlyToAStrictlyLaterPulledRow)
{
    const QList<Case> cases {
        { "an older row meets an unsent edit", true, -60, QStringLiteral("Local"), 1 },
        { "this device's own upload comes back", true, 0, QStringLiteral("Local"), 1 },
        { "a later row meets an unsent edit", true, 60, QStringLiteral("Server"), 0 },
        { "an older row meets a row with nothing unsent", false, -60, QStringLiteral("Server"), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalTask* task = storedTask(c.editedHere);
        int kept = 0;
        auto rules = ApplyRules<LocalTask, PulledTitle>::of(
            SyncedTable { .name = QStringLiteral("tasks") },
            [](const PulledTitle& row) {
                return std::make_unique<LocalTask>(row.id, row.title, std::nullopt);
            },
            [](LocalTask& local, const PulledTitle& row, bool) {
                local.setTitle(row.title);
                local.setUpdatedAt(row.updatedAt);
                local.setPending(false);
            });
        rules.kept = [&kept](const LocalTask&, const PulledTitle&) { ++kept; };
        {
            UnrecordedChanges pulled(context());
            rules.applyTo(context(),
                { { task->localId(), QStringLiteral("Server"), now.addSecs(c.pulledSecondsAfterLocal) } });
            ASSERT_TRUE(context().save().ok());
        }
        EXPECT_EQ(task->title(), c.expectedTitle);
        EXPECT_EQ(kept, c.expectedKept);
        // A kept edit still goes up with the next push; a replaced one is given up.
        UnsentChanges unsent(context());
        EXPECT_EQ(unsent.contains(*task), c.expectedKept > 0);
    }
}
