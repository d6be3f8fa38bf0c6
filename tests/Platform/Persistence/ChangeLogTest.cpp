#include "StoreFixture.h"

#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QCoreApplication>

#include <string_view>

#include <sqlite3.h>

// The store's record of local changes: what a sync pushes, and what it must
// not push again.
namespace {

class ChangeLogTest : public StoreFixture
{
protected:
    QList<ChangeRecord> records()
    {
        auto read = context().recordedChanges(TestItem::entityDescription());
        EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().message.toStdString());
        return read.ok() ? *read : QList<ChangeRecord> {};
    }

    std::optional<ChangeRecord> recordOf(const QUuid& id)
    {
        for (const ChangeRecord& record : records()) {
            if (record.key.value<QUuid>() == id)
                return record;
        }
        return std::nullopt;
    }

    // A row as a pull leaves it: stored, with no record.
    TestItem* pulledItem(const QString& title)
    {
        UnrecordedChanges unrecorded(context());
        auto* item = context().create<TestItem>(title);
        EXPECT_TRUE(context().save().ok());
        return item;
    }

    void runSql(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    void acceptAll()
    {
        context().acceptChanges(TestItem::entityDescription(), records());
        ASSERT_TRUE(context().save().ok());
    }
};

TEST_F(ChangeLogTest, LocalInsertsEditsAndDeletesAreRecordedOncePerRowWithAGrowingVersion)
{
    auto* made = context().create<TestItem>(QStringLiteral("made here"));
    ASSERT_TRUE(context().save().ok());
    const std::optional<ChangeRecord> inserted = recordOf(made->localId());
    ASSERT_TRUE(inserted);
    EXPECT_FALSE(inserted->deleted);

    made->setTitle(QStringLiteral("edited"));
    made->setCount(3);
    ASSERT_TRUE(context().save().ok());
    ASSERT_EQ(records().size(), 1) << "one record per row";
    EXPECT_GT(recordOf(made->localId())->version, inserted->version);

    TestItem* pulled = pulledItem(QStringLiteral("from the server"));
    const QUuid pulledId = pulled->localId();
    EXPECT_FALSE(recordOf(pulledId)) << "a pull's write is no local change";
    pulled->setTitle(pulled->title());
    ASSERT_TRUE(context().save().ok());
    EXPECT_FALSE(recordOf(pulledId)) << "writing the value a row holds changes nothing";

    context().remove(pulled);
    ASSERT_TRUE(context().save().ok());
    ASSERT_TRUE(recordOf(pulledId));
    EXPECT_TRUE(recordOf(pulledId)->deleted) << "a deleted row the server knows leaves a tombstone";
    reopen();
    EXPECT_EQ(records().size(), 2) << "records live in the store file";
}

TEST_F(ChangeLogTest, WritingBackTheHeldValueOfAnyKindRecordsNothing)
{
    struct Write
    {
        const char* kind;
        std::function<void(TestItem&)> same;
        std::function<void(TestItem&)> other;
    };
    const QUuid series = QUuid::createUuid();
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(1767607200123, Qt::UTC);
    const Write writes[] = {
        { "text built anew", [](TestItem& i) { i.setTitle(QStringLiteral("pul") + QStringLiteral("led")); },
            [](TestItem& i) { i.setTitle(QStringLiteral("Pulled")); } },
        { "integer", [](TestItem& i) { i.setCount(3); }, [](TestItem& i) { i.setCount(4); } },
        { "number", [](TestItem& i) { i.setRatio(0.25); }, [](TestItem& i) { i.setRatio(0.5); } },
        { "truth", [](TestItem& i) { i.setDone(true); }, [](TestItem& i) { i.setDone(false); } },
        { "id", [&](TestItem& i) { i.setSeriesId(series); },
            [](TestItem& i) { i.setSeriesId(QUuid::createUuid()); } },
        { "nothing", [](TestItem& i) { i.setNote(std::nullopt); },
            [](TestItem& i) { i.setNote(QStringLiteral("n")); } },
        { "the same instant at another offset", [&](TestItem& i) { i.setDueAt(due.toOffsetFromUtc(3600)); },
            [&](TestItem& i) { i.setDueAt(due.addMSecs(1)); } },
        { "no date given as an invalid one", [](TestItem& i) { i.setUpdatedAt(QDateTime()); },
            [&](TestItem& i) { i.setUpdatedAt(due); } },
        { "dates", [&](TestItem& i) { i.setBlockTimes({ due }); },
            [&](TestItem& i) {
                i.setBlockTimes({ due, due });
            } },
        { "text for an id", [&](TestItem& i) { i.set(TestItem::SeriesId, series.toString()); },
            [](TestItem& i) { i.set(TestItem::SeriesId, QUuid::createUuid().toString()); } },
        { "integer given as text", [](TestItem& i) { i.setValueForKey(u"count", QStringLiteral("3")); },
            [](TestItem& i) { i.setValueForKey(u"count", QStringLiteral("30")); } },
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.kind);
        TestItem* item = nullptr;
        {
            UnrecordedChanges unrecorded(context());
            item = context().create<TestItem>(QStringLiteral("pulled"));
            item->setRatio(0.25);
            item->setDone(true);
            item->setSeriesId(series);
            item->setNote(std::nullopt);
            item->setDueAt(due);
            item->setUpdatedAt(QDateTime());
            item->setBlockTimes({ due });
            ASSERT_TRUE(context().save().ok());
        }
        write.same(*item);
        ASSERT_TRUE(context().save().ok());
        EXPECT_FALSE(recordOf(item->localId()));
        write.other(*item);
        ASSERT_TRUE(context().save().ok());
        EXPECT_TRUE(recordOf(item->localId()));
    }
}

// A new row's writes need no compare with what it held before, but each
// must still reach its row and the record, also once a fetch has flushed it.
TEST_F(ChangeLogTest, ANewRowsWritesAllReachTheStoreAndItsRecord)
{
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(1767607200123, Qt::UTC);
    auto* item = context().create<TestItem>(QStringLiteral("new"));
    const QUuid id = item->localId();
    item->setCount(11);
    item->setNote(QStringLiteral("before the flush"));
    ASSERT_EQ(*context().fetchCount<TestItem>(), 1); // flushed into the open transaction
    item->setTitle(QStringLiteral("after the flush"));
    item->setDueAt(due);
    item->setNote(std::nullopt);
    ASSERT_TRUE(context().save().ok());
    ASSERT_EQ(records().size(), 1);
    EXPECT_FALSE(recordOf(id)->deleted);

    reopen();
    auto stored = context().fetchUnique<TestItem>(id);
    ASSERT_TRUE(stored.ok() && *stored);
    EXPECT_EQ((*stored)->title(), QStringLiteral("after the flush"));
    EXPECT_EQ((*stored)->count(), 11);
    EXPECT_EQ((*stored)->dueAt(), due);
    EXPECT_EQ((*stored)->note(), std::nullopt);
}

TEST_F(ChangeLogTest, AnAcceptedRecordClearsOnlyWhileItsRowIsUnchanged)
{
    auto* item = context().create<TestItem>(QStringLiteral("draft"));
    ASSERT_TRUE(context().save().ok());
    const QList<ChangeRecord> sent = records();

    // Edited while the upload was under way: the edit must still go.
    item->setTitle(QStringLiteral("edited during the upload"));
    context().acceptChanges(TestItem::entityDescription(), sent);
    ASSERT_TRUE(context().save().ok());
    ASSERT_TRUE(recordOf(item->localId()));

    acceptAll();
    EXPECT_TRUE(records().isEmpty());
    EXPECT_FALSE(*context().hasRecordedChanges());
}

TEST_F(ChangeLogTest, ARowMadeAndDeletedBeforeAnyoneAcceptedItLeavesNothing)
{
    auto* unsaved = context().create<TestItem>(QStringLiteral("never saved"));
    context().remove(unsaved);
    auto* saved = context().create<TestItem>(QStringLiteral("saved, never sent"));
    ASSERT_TRUE(context().save().ok());
    context().remove(saved);
    ASSERT_TRUE(context().save().ok());
    EXPECT_TRUE(records().isEmpty());

    auto* sent = context().create<TestItem>(QStringLiteral("sent"));
    ASSERT_TRUE(context().save().ok());
    acceptAll();
    const QUuid id = sent->localId();
    context().remove(sent);
    ASSERT_TRUE(context().save().ok());
    ASSERT_TRUE(recordOf(id));
    EXPECT_TRUE(recordOf(id)->deleted) << "once accepted, its deletion must be told";
}

// A row made here that no sync has read cannot be on the server, so its
// removal there needs no call; once a sync read it, it may be, and a row that
// came from a pull is.
TEST_F(ChangeLogTest, ARowMadeHereIsAnUnsentCreationUntilASyncReadsIt)
{
    const auto unsentCreation = [this](const TestItem& item) {
        const Result<bool> answer = context().isUnsentCreation(item);
        EXPECT_TRUE(answer.ok());
        return answer.ok() && *answer;
    };
    auto* unsaved = context().create<TestItem>(QStringLiteral("not saved yet"));
    EXPECT_TRUE(unsentCreation(*unsaved));
    ASSERT_TRUE(context().save().ok());
    unsaved->setCount(2);
    ASSERT_TRUE(context().save().ok());
    EXPECT_TRUE(unsentCreation(*unsaved)) << "edited, still never read";

    const QUuid id = unsaved->localId();
    reopen();
    TestItem* reopened = *context().fetchUnique<TestItem>(id);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(unsentCreation(*reopened)) << "the store keeps it across a restart";

    (void)records();
    EXPECT_FALSE(unsentCreation(*reopened)) << "a sync read it and may have sent it";
    reopened->setCount(3);
    ASSERT_TRUE(context().save().ok());
    EXPECT_FALSE(unsentCreation(*reopened));

    TestItem* pulled = pulledItem(QStringLiteral("pulled"));
    EXPECT_FALSE(unsentCreation(*pulled));
    TestItem* sentBack = nullptr;
    {
        UnrecordedChanges unrecorded(context());
        sentBack = context().create<TestItem>(QStringLiteral("pulled, to go up again"));
        context().recordChange(sentBack);
    }
    ASSERT_TRUE(context().save().ok());
    EXPECT_FALSE(unsentCreation(*sentBack)) << "the server sent it";
    EXPECT_TRUE(recordOf(sentBack->localId())) << "recorded to go up";
}

TEST_F(ChangeLogTest, UnrecordedWritesAndGivenUpChangesLeaveNoRecord)
{
    TestItem* item = pulledItem(QStringLiteral("pulled"));
    item->setTitle(QStringLiteral("edited here"));
    ASSERT_TRUE(context().save().ok());
    ASSERT_TRUE(recordOf(item->localId()));

    // The server's later version replaced the edit.
    {
        UnrecordedChanges unrecorded(context());
        item->setTitle(QStringLiteral("the server's title"));
    }
    context().discardRecordedChange(item);
    ASSERT_TRUE(context().save().ok());
    EXPECT_FALSE(recordOf(item->localId()));

    // The server deleted a row this device had edited: nothing is left to send.
    item->setCount(9);
    ASSERT_TRUE(context().save().ok());
    {
        UnrecordedChanges unrecorded(context());
        context().remove(item);
    }
    ASSERT_TRUE(context().save().ok());
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(ChangeLogTest, ARolledBackChangeLeavesNoRecordAndAMergeRecordsTheRowItJoins)
{
    auto* kept = context().create<TestItem>(QStringLiteral("kept"));
    ASSERT_TRUE(context().save().ok());
    acceptAll();

    kept->setTitle(QStringLiteral("undone"));
    ASSERT_EQ(*context().fetchCount<TestItem>(), 1); // flushed into the open transaction
    context().rollback();
    EXPECT_TRUE(records().isEmpty());

    auto* duplicate = context().create<TestItem>(QStringLiteral("written again"));
    duplicate->setLocalId(kept->localId());
    ASSERT_TRUE(context().save().ok());
    ASSERT_EQ(records().size(), 1);
    EXPECT_TRUE(recordOf(kept->localId())) << "the merged write is the stored row's change";
}

TEST_F(ChangeLogTest, TheWipeDropsEveryRecord)
{
    context().create<TestItem>(QStringLiteral("one"));
    TestItem* pulled = pulledItem(QStringLiteral("two"));
    ASSERT_TRUE(context().save().ok());
    context().remove(pulled);
    ASSERT_TRUE(context().save().ok());
    ASSERT_EQ(records().size(), 2);
    context().discardAllRecordedChanges();
    ASSERT_TRUE(context().save().ok());
    EXPECT_FALSE(*context().hasRecordedChanges());
}

// Saves between two reads may leave a record's version as it is; an edit made
// after the read must not, wherever the read fell: between saves, in the open
// transaction, or in one that was taken back afterwards.
TEST_F(ChangeLogTest, AnEditAfterTheRecordsWereReadOutlivesTheirAccept)
{
    struct Case
    {
        const char* name;
        // Edits the item with the read under way, and leaves the edit unsaved.
        std::function<void(TestItem&)> afterRead;
    };
    const QList<Case> cases {
        { "read after a save", [](TestItem& item) { item.setTitle(QStringLiteral("after the read")); } },
        { "read in the open transaction, then saved",
            [](TestItem& item) { item.setCount(item.count() + 1); } },
        { "read in a transaction rolled back",
            [this](TestItem& item) {
                context().rollback();
                item.setTitle(QStringLiteral("after the rollback"));
            } },
        { "read in a transaction the turn took back",
            [](TestItem& item) {
                QCoreApplication::processEvents();
                item.setTitle(QStringLiteral("after the turn"));
            } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto* item = context().create<TestItem>(QStringLiteral("made"));
        ASSERT_TRUE(context().save().ok());
        // Saved again and again before anyone reads: still one record.
        for (int count = 1; count <= 3; ++count) {
            item->setCount(count);
            ASSERT_TRUE(context().save().ok());
        }
        if (std::string_view(test.name) != "read after a save")
            item->setTitle(QStringLiteral("unsaved when read"));
        const QList<ChangeRecord> sent = records();
        test.afterRead(*item);
        ASSERT_TRUE(context().save().ok());
        context().acceptChanges(TestItem::entityDescription(), sent);
        ASSERT_TRUE(context().save().ok());
        EXPECT_TRUE(recordOf(item->localId())) << "the edit after the read still has to go";
        acceptAll();
    }
}

// The read between two saves, or in an open transaction that is then taken
// back: either way it counts, and the other window's next edit of a row read
// must outlive the accept.
TEST_F(ChangeLogTest, AReadInOneConnectionHoldsForAWriteInAnother)
{
    for (const bool takenBack : { false, true }) {
        SCOPED_TRACE(takenBack ? "read in a transaction taken back" : "read between saves");
        auto* item = context().create<TestItem>(QStringLiteral("made in the first window"));
        ASSERT_TRUE(context().save().ok());
        if (takenBack)
            context().create<TestItem>(QStringLiteral("unsaved when read"));
        const QList<ChangeRecord> sent = records();
        if (takenBack)
            context().rollback();

        auto opened = ModelContainer::open(testSchema(), storePath());
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        ModelContext& second = (*opened)->mainContext();
        auto found = second.fetchUnique<TestItem>(item->localId());
        ASSERT_TRUE(found.ok() && *found);
        (*found)->setTitle(QStringLiteral("edited in the second window"));
        ASSERT_TRUE(second.save().ok());

        context().acceptChanges(TestItem::entityDescription(), sent);
        ASSERT_TRUE(context().save().ok());
        EXPECT_TRUE(recordOf(item->localId())) << "the second window's edit still has to go";
    }
}

// A sync stopped between its read and its accept leaves the records to the
// next one: the late accept of the first read clears nothing edited since,
// the accept of the next read clears it all.
TEST_F(ChangeLogTest, ASyncStoppedAfterItsReadLeavesTheRecordsToTheNext)
{
    auto* item = context().create<TestItem>(QStringLiteral("made"));
    ASSERT_TRUE(context().save().ok());
    const QList<ChangeRecord> stopped = records();
    ASSERT_EQ(stopped.size(), 1);
    for (int count = 1; count <= 2; ++count) {
        item->setCount(count);
        ASSERT_TRUE(context().save().ok());
    }
    const QList<ChangeRecord> next = records();
    ASSERT_EQ(next.size(), 1);
    EXPECT_NE(next.front().version, stopped.front().version);
    EXPECT_EQ(records().front().version, next.front().version) << "a read alone changes no version";

    context().acceptChanges(TestItem::entityDescription(), stopped);
    ASSERT_TRUE(context().save().ok());
    ASSERT_TRUE(recordOf(item->localId())) << "edited after the stopped read";
    context().acceptChanges(TestItem::entityDescription(), next);
    ASSERT_TRUE(context().save().ok());
    EXPECT_FALSE(*context().hasRecordedChanges());
}

// A store written by a build that kept no mark of its reads, or whose counter
// was never used: the first versions handed out must still differ from every
// version a sync may have read, and the records clear once accepted.
TEST_F(ChangeLogTest, AnEditAfterAReadOutlivesItsAcceptInAStoreWithoutAMark)
{
    struct Case
    {
        const char* name;
        const char* sql;
    };
    const Case cases[] {
        { "a build that kept no mark", "DELETE FROM _veyrune_meta WHERE key = 'changesReadAt'" },
        { "a counter never used",
            "DELETE FROM _veyrune_meta WHERE key IN ('changeVersion', 'changesReadAt'); "
            "DELETE FROM _veyrune_changes" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto* item = context().create<TestItem>(QStringLiteral("made"));
        ASSERT_TRUE(context().save().ok());
        runSql(test.sql);
        item->setCount(1);
        ASSERT_TRUE(context().save().ok());
        const QList<ChangeRecord> sent = records();
        ASSERT_EQ(sent.size(), 1);

        item->setCount(2);
        ASSERT_TRUE(context().save().ok());
        context().acceptChanges(TestItem::entityDescription(), sent);
        ASSERT_TRUE(context().save().ok());
        ASSERT_TRUE(recordOf(item->localId())) << "the edit after the read still has to go";
        acceptAll();
        EXPECT_FALSE(*context().hasRecordedChanges());
    }
}

// Another connection holding the write lock past the wait (a long import)
// must not hide the records: a pull that found none would write the server's
// rows over edits not sent yet. An accept of what was read then clears
// nothing, since no version of it was marked; the next read's accept does.
TEST_F(ChangeLogTest, RecordsReadWhileAnotherConnectionWritesAreNamedButNotClearedByTheirAccept)
{
    auto* item = context().create<TestItem>(QStringLiteral("edited here"));
    ASSERT_TRUE(context().save().ok());

    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto read = context().recordedChanges(TestItem::entityDescription());
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    ASSERT_TRUE(read.ok()) << read.error().message.toStdString();
    ASSERT_EQ(read->size(), 1);
    EXPECT_EQ(read->front().key.value<QUuid>(), item->localId());

    context().acceptChanges(TestItem::entityDescription(), *read);
    ASSERT_TRUE(context().save().ok());
    EXPECT_TRUE(recordOf(item->localId()));
    acceptAll();
    EXPECT_FALSE(*context().hasRecordedChanges());
}

// A row made here whose upload was under way when it was deleted may be on
// the server already: its deletion must be told, not dropped with the record,
// also when the row was edited again before it was deleted.
TEST_F(ChangeLogTest, ARowDeletedWhileItsFirstUploadWasUnderWayIsDeletedThereToo)
{
    for (const bool editedFirst : { false, true }) {
        SCOPED_TRACE(editedFirst ? "edited, then deleted" : "deleted");
        auto* item = context().create<TestItem>(QStringLiteral("made here"));
        ASSERT_TRUE(context().save().ok());
        const QUuid id = item->localId();
        const QList<ChangeRecord> sent = records();
        if (editedFirst) {
            item->setCount(4);
            ASSERT_TRUE(context().save().ok());
        }
        context().remove(item);
        ASSERT_TRUE(context().save().ok());
        context().acceptChanges(TestItem::entityDescription(), sent);
        ASSERT_TRUE(context().save().ok());
        const std::optional<ChangeRecord> record = recordOf(id);
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->deleted);

        acceptAll();
        EXPECT_FALSE(*context().hasRecordedChanges()) << "the told deletion clears once accepted";
    }
}

// A removal made offline is sent later and weighed against edits made
// elsewhere meanwhile: its record must keep the moment of the removal, not
// of its save or of the read, and a child removed with its parent takes the
// parent's moment.
TEST_F(ChangeLogTest, ARemovalKeepsTheMomentItWasMade)
{
    auto* kept = context().create<TestItem>(QStringLiteral("kept"));
    auto* removed = context().create<TestItem>(QStringLiteral("removed"));
    const QUuid stepId = QUuid::createUuid();
    removed->setSteps({ context().create<TestStep>(stepId, QStringLiteral("step")) });
    ASSERT_TRUE(context().save().ok());
    const auto madeSteps = context().recordedChanges(TestStep::entityDescription());
    ASSERT_TRUE(madeSteps.ok());
    context().acceptChanges(TestStep::entityDescription(), *madeSteps);
    acceptAll();

    const QDateTime removedAt = Clock::now().addSecs(300);
    Clock::setNow(removedAt);
    const QUuid removedId = removed->localId();
    context().remove(removed);
    Clock::advance(60 * 1000);
    kept->setCount(4);
    ASSERT_TRUE(context().save().ok());
    Clock::advance(3600 * 1000);

    const std::optional<ChangeRecord> removal = recordOf(removedId);
    ASSERT_TRUE(removal);
    EXPECT_TRUE(removal->deleted);
    EXPECT_EQ(removal->removedAt, removedAt);
    const std::optional<ChangeRecord> edit = recordOf(kept->localId());
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->removedAt.isValid()) << "an edit is no removal";

    const auto steps = context().recordedChanges(TestStep::entityDescription());
    ASSERT_TRUE(steps.ok());
    ASSERT_EQ(steps->size(), 1);
    EXPECT_EQ(steps->front().key.value<QUuid>(), stepId);
    EXPECT_EQ(steps->front().removedAt, removedAt);
}

// A store whose log was written before it kept the moments of removals: its
// removals still go, dated when the store first opens with this build, and
// they keep that date at every later opening.
TEST_F(ChangeLogTest, RemovalsOfAStoreThatKeptNoMomentsAreDatedWhenItFirstOpens)
{
    auto* edited = context().create<TestItem>(QStringLiteral("edited"));
    auto* removed = context().create<TestItem>(QStringLiteral("removed"));
    ASSERT_TRUE(context().save().ok());
    acceptAll();
    const QUuid removedId = removed->localId();
    edited->setCount(1);
    context().remove(removed);
    ASSERT_TRUE(context().save().ok());
    const QUuid editedId = edited->localId();
    container.reset();
    runSql("ALTER TABLE _veyrune_changes DROP COLUMN removed_at");

    const QDateTime openedAt = Clock::now().addDays(2);
    Clock::setNow(openedAt);
    reopen();
    Clock::advance(3600 * 1000);
    reopen();

    const std::optional<ChangeRecord> removal = recordOf(removedId);
    ASSERT_TRUE(removal);
    EXPECT_TRUE(removal->deleted);
    EXPECT_EQ(removal->removedAt, openedAt);
    const std::optional<ChangeRecord> edit = recordOf(editedId);
    ASSERT_TRUE(edit) << "the pending edit is kept too";
    EXPECT_FALSE(edit->removedAt.isValid());
}

// A removed row is gone from the store, so its removal's record is all that
// still ties it to its parent: the record keeps the parent's id, the parent
// is asked of its children's removals by it, and giving them up drops those
// of that parent alone.
TEST_F(ChangeLogTest, ARemovalKeepsItsParentsIdAndGoesWithTheParent)
{
    auto* leaving = context().create<TestItem>(QStringLiteral("leaving"));
    auto* staying = context().create<TestItem>(QStringLiteral("staying"));
    const QUuid tag = QUuid::createUuid();
    auto* ofLeaving = context().insert(std::make_unique<TestLink>(leaving->localId(), tag));
    auto* ofStaying = context().insert(std::make_unique<TestLink>(staying->localId(), tag));
    ASSERT_TRUE(context().save().ok());
    const auto made = context().recordedChanges(TestLink::entityDescription());
    ASSERT_TRUE(made.ok());
    EXPECT_TRUE(std::none_of(made->cbegin(), made->cend(), [](const ChangeRecord& record) {
        return record.parentKey.isValid();
    })) << "a write names no parent";
    context().acceptChanges(TestLink::entityDescription(), *made);
    acceptAll();
    const QString leavingKey = ofLeaving->compoundId();
    const auto removesUnder = [this](const TestItem& parent) {
        const Result<bool> removes = context().hasRecordedRemovalsUnder(parent);
        EXPECT_TRUE(removes.ok());
        return removes.ok() && *removes;
    };
    EXPECT_FALSE(removesUnder(*leaving));

    context().remove(ofLeaving);
    context().remove(ofStaying);
    leaving->setCount(2);
    ASSERT_TRUE(context().save().ok());
    const auto removals = context().recordedChanges(TestLink::entityDescription());
    ASSERT_TRUE(removals.ok());
    ASSERT_EQ(removals->size(), 2);
    for (const ChangeRecord& removal : *removals) {
        EXPECT_TRUE(removal.deleted);
        EXPECT_EQ(removal.parentKey.value<QUuid>(),
            removal.key.toString() == leavingKey ? leaving->localId() : staying->localId());
    }
    EXPECT_TRUE(removesUnder(*leaving));
    EXPECT_FALSE(recordOf(leaving->localId())->parentKey.isValid()) << "the parent's own edit names none";

    context().discardRecordedRemovalsUnder(*leaving);
    ASSERT_TRUE(context().save().ok());
    EXPECT_FALSE(removesUnder(*leaving));
    EXPECT_TRUE(removesUnder(*staying)) << "another parent's removals stay";
    EXPECT_TRUE(recordOf(leaving->localId())) << "so does the parent's own edit";
}

// A store whose log was written before it kept parents: at its first
// opening with this build the log gains the column, its waiting removal
// still goes up (naming no parent), and a removal made since keeps its
// parent's id.
TEST_F(ChangeLogTest, AStoreWhoseLogKeptNoParentsGainsThemAndKeepsItsRemovals)
{
    const QUuid itemId = context().create<TestItem>(QStringLiteral("item"))->localId();
    auto* before = context().insert(std::make_unique<TestLink>(itemId, QUuid::createUuid()));
    const QString afterKey
        = context().insert(std::make_unique<TestLink>(itemId, QUuid::createUuid()))->compoundId();
    ASSERT_TRUE(context().save().ok());
    const auto made = context().recordedChanges(TestLink::entityDescription());
    ASSERT_TRUE(made.ok());
    context().acceptChanges(TestLink::entityDescription(), *made);
    ASSERT_TRUE(context().save().ok());
    const QString beforeKey = before->compoundId();
    const QDateTime removedAt = Clock::now();
    context().remove(before);
    ASSERT_TRUE(context().save().ok());
    container.reset();
    runSql("ALTER TABLE _veyrune_changes DROP COLUMN parent_key");

    reopen();
    const QList<TestLink*> left = all<TestLink>();
    ASSERT_EQ(left.size(), 1);
    context().remove(left.front());
    ASSERT_TRUE(context().save().ok());
    reopen();

    const auto removals = context().recordedChanges(TestLink::entityDescription());
    ASSERT_TRUE(removals.ok());
    ASSERT_EQ(removals->size(), 2);
    for (const ChangeRecord& removal : *removals) {
        SCOPED_TRACE(removal.key.toString().toStdString());
        EXPECT_TRUE(removal.deleted);
        EXPECT_EQ(removal.removedAt, removedAt);
        if (removal.key.toString() == beforeKey) {
            EXPECT_FALSE(removal.parentKey.isValid()) << "its parent was never kept";
        } else {
            EXPECT_EQ(removal.key.toString(), afterKey);
            EXPECT_EQ(removal.parentKey.value<QUuid>(), itemId);
        }
    }
}

// A pull gives up the records of every row it applies, many in one save: each
// given-up record goes, and only those, whether its key falls in a full group
// of keys or after it.
class GivenUpRecordsTest : public ChangeLogTest, public testing::WithParamInterface<int>
{ };

TEST_P(GivenUpRecordsTest, GoAndLeaveTheOthers)
{
    QList<TestItem*> givenUp;
    for (int i = 0; i < GetParam(); ++i)
        givenUp.append(context().create<TestItem>(QStringLiteral("pulled %1").arg(i)));
    auto* kept = context().create<TestItem>(QStringLiteral("edited here"));
    auto* keptLast = context().create<TestItem>(QStringLiteral("edited here too"));
    ASSERT_TRUE(context().save().ok());
    ASSERT_EQ(records().size(), GetParam() + 2);

    for (TestItem* item : std::as_const(givenUp))
        context().discardRecordedChange(item);
    ASSERT_TRUE(context().save().ok());
    QList<QUuid> left;
    for (const ChangeRecord& record : records())
        left.append(record.key.value<QUuid>());
    std::sort(left.begin(), left.end());
    QList<QUuid> expected { kept->localId(), keptLast->localId() };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, GivenUpRecordsTest, testing::Values(1, 63, 64, 65, 129));

} // namespace
