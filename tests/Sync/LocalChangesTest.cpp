#include "Veyrune/Sync/Engine/LocalChanges.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int TaskCount = 6;

// Which of six stored tasks (by position) were edited here, flagged pending
// without a change record (as a store written before the log), or deleted.
struct Case
{
    const char* name;
    QList<int> edited;
    QList<int> flaggedUnrecorded;
    QList<int> deleted;
    bool sweepPending = false;
    // The rows the push sends, in the store's order, and those with a record.
    QList<int> expectedRows;
    QList<int> expectedRecorded;
    // The edits are still unsaved when the push reads.
    bool editsUnsaved = false;
};

} // namespace

// The change log may name a few rows of a table (each is looked up) or most
// of it (the table is read once); either way the same rows come back.
TEST(LocalChanges, ReadsTheRowsTheLogNamesAndThoseTheSweepFinds)
{
    const QList<Case> cases {
        { "one row edited", { 1 }, {}, {}, false, { 1 }, { 1 } },
        { "most rows edited", { 0, 2, 3, 5 }, {}, {}, false, { 0, 2, 3, 5 }, { 0, 2, 3, 5 } },
        { "a row flagged pending goes only with the sweep", { 0, 1, 2, 3 }, { 4 }, {}, false, { 0, 1, 2, 3 },
            { 0, 1, 2, 3 } },
        { "most rows edited and one flagged, swept", { 0, 1, 2, 3 }, { 5 }, {}, true, { 0, 1, 2, 3, 5 },
            { 0, 1, 2, 3 } },
        { "one row edited and one flagged, swept", { 4 }, { 1 }, {}, true, { 1, 4 }, { 4 } },
        { "nothing edited, one flagged, swept", {}, { 2 }, {}, true, { 2 }, {} },
        { "most rows edited, one of them deleted", { 0, 1, 2, 3 }, {}, { 2 }, false, { 0, 1, 3 },
            { 0, 1, 3 } },
        { "nothing edited", {}, {}, {}, false, {}, {} },
        { "one row edited, not saved yet", { 3 }, {}, {}, false, { 3 }, { 3 }, true },
        { "most rows edited, not saved yet", { 0, 1, 4, 5 }, {}, {}, false, { 0, 1, 4, 5 }, { 0, 1, 4, 5 },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("changes.store")));
        ASSERT_TRUE(opened.ok());
        ModelContext& store = (*opened)->mainContext();
        QList<LocalTask*> tasks;
        {
            UnrecordedChanges pulled(store);
            for (int i = 0; i < TaskCount; ++i) {
                tasks.append(store.insert(std::make_unique<LocalTask>(
                    QUuid::createUuid(), QStringLiteral("Task %1").arg(i), QString())));
                tasks.back()->setPending(false);
            }
            for (int i : c.flaggedUnrecorded)
                tasks[i]->setPending(true);
            ASSERT_TRUE(store.save().ok());
        }
        for (int i : c.edited)
            tasks[i]->setTitle(QStringLiteral("Edited %1").arg(i));
        if (!c.editsUnsaved) {
            ASSERT_TRUE(store.save().ok());
        }
        QList<QUuid> deletedIds;
        for (int i : c.deleted) {
            deletedIds.append(tasks[i]->localId());
            store.remove(tasks[i]);
        }
        if (!c.editsUnsaved) {
            ASSERT_TRUE(store.save().ok());
        }

        const auto changes = LocalChanges<LocalTask>::read(store, c.sweepPending);
        QList<int> rows;
        QList<int> recorded;
        for (LocalTask* row : changes.rows) {
            const int position = int(tasks.indexOf(row));
            rows.append(position);
            if (changes.recordOf(row))
                recorded.append(position);
        }
        EXPECT_EQ(rows, c.expectedRows);
        EXPECT_EQ(recorded, c.expectedRecorded);
        QList<QUuid> deletions;
        for (const ChangeRecord& record : changes.deletions)
            deletions.append(record.key.toUuid());
        EXPECT_EQ(deletions, deletedIds);
    }
}
