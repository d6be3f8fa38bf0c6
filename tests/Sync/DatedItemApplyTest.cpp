// What a pulled row of an event or appointment does to the local store, at
// each rule's boundary, for both kinds. The rows are applied as the pull
// applies them, without a network.
#include "DatedItemSyncTestSupport.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemPull.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemRows.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Support/StoreFile.h"

#include <QTimeZone>

namespace {

QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate(2027, 3, 1), QTime(hour, minute), QTimeZone::utc());
}

// Renames a model's table behind the store's back, as a damaged file or a
// busy disk would make its reads fail, and back.
void renameTable(const QString& storePath, const QString& from, const QString& to)
{
    StoreFile::execute(storePath, "ALTER TABLE \"" + from + "\" RENAME TO \"" + to + "\"");
}

struct RecordedNotices : SyncNotices
{
    void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>&, const QString& itemTitle,
        const ItemRef& item) override
    {
        notes.append(noteId);
        titles.append(ItemKinds::title(item.kind) + u':' + itemTitle);
    }
    void armReminder(ItemKind, const QUuid&) override { }
    QList<QUuid> notes;
    QStringList titles;
};

template <typename Kind>
class DatedItemApplyTest : public ::testing::Test
{
protected:
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;
    using Rows = DatedItemRows<Kind>;

    // A local item as the server last sent it: changed at 10:00, nothing unsent.
    Item* storedItem(const QString& title = QStringLiteral("Local"))
    {
        Item* item = store().insert(
            std::make_unique<Item>(itemId, title, std::nullopt, QStringLiteral("Desk"), std::nullopt));
        item->setUpdatedAt(at(10));
        item->setPending(false);
        save();
        device.markSent();
        return item;
    }

    RemoteDatedItemDTO row(const QDateTime& changed, const QString& title = QStringLiteral("Server")) const
    {
        RemoteDatedItemDTO row;
        row.id = itemId;
        row.userId = userId;
        row.title = title;
        row.updatedAt = changed;
        row.createdAt = at(8);
        return row;
    }

    void apply(
        const QList<RemoteDatedItemDTO>& rows, QHash<QUuid, QString> roles = {}, bool rolesFailed = false)
    {
        SyncContext context = device.cycle(userId);
        DatedItemPull<Kind> pull(context, notices);
        pull.applyItems({ rows, roles, false, rolesFailed });
        save();
    }

    void edit(Item& item, const QString& title, const QDateTime& changed)
    {
        item.setTitle(title);
        item.setUpdatedAt(changed);
        save();
    }

    ModelContext& store() { return device.context(); }
    void save() { ASSERT_TRUE(store().save().ok()); }
    Item* item() { return device.template find<Item>(itemId); }

    DatedItemDevice device;
    std::shared_ptr<RecordedNotices> notices = std::make_shared<RecordedNotices>();
    const QUuid userId = QUuid::createUuid();
    const QUuid itemId = QUuid::createUuid();
};

TYPED_TEST_SUITE(DatedItemApplyTest, DatedItemKinds, KindName);

TYPED_TEST(DatedItemApplyTest, ANewerRowWinsAnEqualOrOlderOneChangesNothing)
{
    struct Case
    {
        const char* name;
        QDateTime changed;
        bool taken;
    };
    const Case cases[] = {
        { "older", at(9, 59), false },
        { "equal", at(10), false },
        { "newer", at(10, 1), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->storedItem();
        RemoteDatedItemDTO row = this->row(c.changed);
        row.checklistContributorsOnly = std::nullopt;
        this->apply({ row });
        auto* item = this->item();
        EXPECT_EQ(item->title(), c.taken ? "Server" : "Local");
        EXPECT_EQ(item->location(), c.taken ? std::nullopt : std::optional<QString>("Desk"))
            << "an empty column empties the field";
        EXPECT_FALSE(item->checklistContributorsOnly());
        EXPECT_FALSE(item->pending());
        this->store().remove(item);
        this->save();
    }
}

TYPED_TEST(DatedItemApplyTest, AnUnsentEditKeepsItselfUntilALaterChangeOnTheServer)
{
    auto* item = this->storedItem();
    this->edit(*item, QStringLiteral("Edited here"), at(11));
    this->apply({ this->row(at(10, 30)) });
    EXPECT_EQ(this->item()->title(), "Edited here") << "this device's edit is later";

    LogCapture log;
    this->apply({ this->row(at(11, 30), QStringLiteral("Edited there")) });
    EXPECT_EQ(this->item()->title(), "Edited there");
    EXPECT_TRUE(log.contains(QStringLiteral("a later change on the server replaces unsent local changes")));
    EXPECT_FALSE(UnsentChanges(this->store()).contains(*this->item()));
}

// A cancellation or deletion is weighed like an edit: it takes away a
// pending item changed before it, and gives way to one changed after it,
// which goes up (this once asserted that it took away any pending item: the
// device that synced first then decided).
TYPED_TEST(DatedItemApplyTest, ACancelledOrDeletedRowTakesAwayOnlyAPendingItemChangedBefore)
{
    struct Case
    {
        const char* name;
        std::optional<QDateTime> deleted;
        std::optional<QDateTime> cancelled;
        QDateTime editedHere;
        std::optional<QDateTime> gone;
    };
    const Case cases[] = {
        { "cancelled", std::nullopt, at(12), at(11, 30), at(12) },
        { "deleted", at(13), std::nullopt, at(11, 30), at(13) },
        { "both: the deletion counts", at(13), at(12), at(11, 30), at(13) },
        { "cancelled before the change here", std::nullopt, at(12), at(14), std::nullopt },
        { "deleted before the change here", at(13), std::nullopt, at(14), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* item = this->storedItem();
        this->edit(*item, QStringLiteral("Edited here"), c.editedHere);
        item->setPending(true);
        this->save();
        RemoteDatedItemDTO row = this->row(at(11));
        row.deletedAt = c.deleted;
        row.cancelledAt = c.cancelled;
        this->apply({ row });
        EXPECT_EQ(this->item()->deletedAt(), c.gone);
        EXPECT_EQ(this->item()->pending(), !c.gone);
        EXPECT_EQ(UnsentChanges(this->store()).contains(*this->item()), !c.gone);
        this->store().remove(this->item());
        this->save();
    }
}

TYPED_TEST(DatedItemApplyTest, AGoneRowMakesNothingAndANewerLiveRowBringsAnItemBack)
{
    RemoteDatedItemDTO gone = this->row(at(11));
    gone.cancelledAt = at(11);
    this->apply({ gone });
    EXPECT_EQ(this->item(), nullptr);

    auto* item = this->storedItem();
    item->setDeletedAt(at(9));
    this->save();
    this->device.markSent();
    this->apply({ this->row(at(12)) });
    EXPECT_FALSE(this->item()->deletedAt());
}

TYPED_TEST(DatedItemApplyTest, SharingFollowsTheRowsOwnerAndTheUsersRole)
{
    const QUuid owner = QUuid::createUuid();
    RemoteDatedItemDTO row = this->row(at(11));
    row.userId = owner;
    this->apply({ row }, { { this->itemId, QStringLiteral("editor") } });
    auto* item = this->item();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isShared());
    EXPECT_EQ(item->partnerRole(), QStringLiteral("editor"));
    EXPECT_EQ(TypeParam::ownerOf(*item), owner);
    EXPECT_FALSE(item->pending()) << "a pulled item has nothing to send";
    EXPECT_FALSE(UnsentChanges(this->store()).contains(*item));

    this->apply({ row }, {}, true);
    EXPECT_EQ(this->item()->partnerRole(), QStringLiteral("editor")) << "a failed role read removes no role";
    this->apply({ row }, {});
    EXPECT_FALSE(this->item()->partnerRole()) << "attended, no longer a partner";
    EXPECT_TRUE(this->item()->isShared());

    row.userId = this->userId;
    this->apply({ row, row });
    EXPECT_FALSE(this->item()->isShared()) << "the user's own; the second copy changes nothing";
    EXPECT_EQ(this->device.template all<typename TypeParam::Item>().size(), 1);
}

TYPED_TEST(DatedItemApplyTest, AStepWithUnsentChangesIsSkippedOthersTakeNewerRows)
{
    using Step = typename TypeParam::Step;
    using StepRow = typename DatedItemRows<TypeParam>::StepRow;
    this->storedItem();
    const QUuid kept = QUuid::createUuid();
    const QUuid taken = QUuid::createUuid();
    for (const QUuid& id : { kept, taken }) {
        auto* step
            = this->store().insert(std::make_unique<Step>(id, this->itemId, QStringLiteral("Local step"), 1));
        step->setUpdatedAt(at(10));
        step->setPending(false);
        step->setDueDate(at(20));
    }
    this->save();
    this->device.markSent();
    auto* edited = this->device.template find<Step>(kept);
    edited->setTitle(QStringLiteral("Edited here"));
    // After the server's copy: the later edit wins.
    edited->setUpdatedAt(at(12));
    this->save();

    auto rowOf = [this](const QUuid& id) {
        StepRow row;
        row.id = id;
        row.itemId = this->itemId;
        row.title = QStringLiteral("Server step");
        row.completed = true;
        row.updatedAt = at(11);
        row.pending = true;
        row.deletedAt = at(11);
        return row;
    };
    LogCapture log;
    SyncContext context = this->device.cycle(this->userId);
    DatedItemPull<TypeParam> pull(context, {});
    pull.applySteps({ rowOf(kept), rowOf(taken), rowOf(QUuid::createUuid()) });
    this->save();
    EXPECT_EQ(this->device.template find<Step>(kept)->title(), "Edited here");
    EXPECT_TRUE(log.contains(
        QStringLiteral("Skipping server update for %1 step 'Edited here' - has local pending changes")
            .arg(QLatin1String(TypeParam::word))));
    auto* step = this->device.template find<Step>(taken);
    EXPECT_EQ(step->title(), "Server step");
    EXPECT_TRUE(step->completed());
    EXPECT_FALSE(step->dueDate()) << "a column the row leaves empty empties the field";
    EXPECT_EQ(step->deletedAt(), at(11)) << "a deletion on the server reaches this device";
    EXPECT_FALSE(step->pending()) << "a pulled row is nothing of this device's to send";
    EXPECT_EQ(this->device.template all<Step>().size(), 3);
}

TYPED_TEST(DatedItemApplyTest, ALaterAttendeeRowWinsAndANewOneKnowsItsServerRow)
{
    using Attendee = typename TypeParam::Attendee;
    using AttendeeRow = typename DatedItemRows<TypeParam>::AttendeeRow;
    const QUuid existing = QUuid::createUuid();
    auto* attendee = this->store().insert(std::make_unique<Attendee>(existing, this->itemId, std::nullopt,
        QStringLiteral("Pat"), QStringLiteral("pat@example.test"), std::nullopt, std::nullopt, std::nullopt));
    attendee->setUpdatedAt(at(10));
    attendee->setRespondedAt(at(9));
    this->save();

    auto rowOf = [this](const QUuid& id, const QDateTime& changed) {
        AttendeeRow row;
        row.id = id;
        row.itemId = this->itemId;
        row.name = QStringLiteral("Pat S.");
        row.rsvpStatus = QStringLiteral("attending");
        row.invitedAt = at(8);
        row.createdAt = at(7);
        row.updatedAt = changed;
        return row;
    };
    SyncContext context = this->device.cycle(this->userId);
    DatedItemPull<TypeParam> pull(context, {});
    pull.applyAttendees({ rowOf(existing, at(9)) });
    EXPECT_EQ(this->device.template find<Attendee>(existing)->name(), "Pat")
        << "an older reply changes nothing";
    EXPECT_TRUE(this->device.template find<Attendee>(existing)->pending());

    const QUuid fresh = QUuid::createUuid();
    pull.applyAttendees({ rowOf(existing, at(11)), rowOf(fresh, at(11)) });
    this->save();
    auto* updated = this->device.template find<Attendee>(existing);
    EXPECT_EQ(updated->rsvpStatus(), "attending") << "a later reply wins over an unsent change";
    EXPECT_FALSE(updated->email()) << "an empty column empties the field";
    EXPECT_FALSE(updated->respondedAt());
    EXPECT_FALSE(updated->pending());
    EXPECT_EQ(updated->serverId(), existing);
    auto* created = this->device.template find<Attendee>(fresh);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->serverId(), fresh);
    EXPECT_EQ(created->createdAt(), at(7));
    EXPECT_FALSE(created->pending());
}

TYPED_TEST(DatedItemApplyTest, NotesKeepUnsentChangesAndTellOfNewOnesByOthers)
{
    using Note = typename TypeParam::Note;
    using NoteRow = typename DatedItemRows<TypeParam>::NoteRow;
    auto* item = this->storedItem(QStringLiteral("Planning"));
    const QUuid other = QUuid::createUuid();
    auto rowOf = [this](const QUuid& author, const QUuid& itemId) {
        NoteRow row;
        row.id = QUuid::createUuid();
        row.itemId = itemId;
        row.userId = author;
        row.text = QStringLiteral("From the server");
        row.createdAt = row.updatedAt = at(11);
        return row;
    };
    const NoteRow byOther = rowOf(other, this->itemId);
    const NoteRow byUser = rowOf(this->userId, this->itemId);
    const NoteRow elsewhere = rowOf(other, QUuid::createUuid());
    SyncContext context = this->device.cycle(this->userId);
    DatedItemPull<TypeParam> pull(context, this->notices);
    pull.applyNotes(
        { byOther, byUser, elsewhere }, { { other, QStringLiteral("https://pictures/other.png") } });
    this->save();
    ASSERT_TRUE(spinUntil([this] { return !this->notices->notes.isEmpty(); }));
    EXPECT_EQ(this->notices->notes, QList<QUuid> { byOther.id })
        << "only someone else's note on a known item";
    EXPECT_EQ(this->notices->titles.first(), QLatin1String(TypeParam::title) + QStringLiteral(":Planning"));
    EXPECT_FALSE(this->device.template find<Note>(byUser.id)->authorUserId()) << "the user's own note";
    EXPECT_EQ(this->device.template find<Note>(byOther.id)->authorProfilePictureUrl(),
        QStringLiteral("https://pictures/other.png"));

    auto* mine = this->device.template find<Note>(byUser.id);
    mine->setText(QStringLiteral("Edited here"));
    this->save();
    item->setDeletedAt(at(12));
    this->save();
    NoteRow changed = byUser;
    changed.text = QStringLiteral("Changed there");
    NoteRow again = byOther;
    again.updatedAt = at(13);
    pull.applyNotes({ changed, again }, {});
    EXPECT_EQ(this->device.template find<Note>(byUser.id)->text(), "Edited here");
    EXPECT_TRUE(this->device.template find<Note>(byOther.id)->deletedAt()) << "the item is gone here";
}

TYPED_TEST(DatedItemApplyTest, RowsWhoseLocalCopiesCannotBeReadAreSkippedNotMadeAgain)
{
    using Step = typename TypeParam::Step;
    using StepRow = typename DatedItemRows<TypeParam>::StepRow;
    const QUuid existing = QUuid::createUuid();
    auto* step
        = this->store().insert(std::make_unique<Step>(existing, this->itemId, QStringLiteral("Local"), 1));
    step->setUpdatedAt(at(10));
    this->save();
    this->device.markSent();
    StepRow row;
    row.id = existing;
    row.itemId = this->itemId;
    row.title = QStringLiteral("Server");
    row.updatedAt = at(11);

    const QString table = ModelContainer::tableName(Step::entityDescription());
    renameTable(this->device.storePath(), table, table + QStringLiteral("_away"));
    LogCapture log;
    {
        SyncContext context = this->device.cycle(this->userId);
        DatedItemPull<TypeParam> pull(context, {});
        pull.applySteps({ row });
    }
    renameTable(this->device.storePath(), table + QStringLiteral("_away"), table);
    EXPECT_TRUE(log.contains(QStringLiteral("the local rows could not be read, so none is applied")));
    EXPECT_EQ(this->device.template all<Step>().size(), 1) << "no second row of the same id";
    EXPECT_EQ(this->device.template find<Step>(existing)->title(), "Local");
}

TEST(DatedItemDecode, OneBadRowIsSkippedTheOthersKept)
{
    const QJsonArray rows {
        QJsonObject { { "id", "8e1e3c30-1111-4222-8333-944455556666" },
            { "user_id", "8e1e3c30-1111-4222-8333-944455550000" }, { "title", "Fine" },
            { "created_at", "2027-03-01T10:00:00Z" }, { "updated_at", "2027-03-01T10:00:00.5+01:00" } },
        QJsonObject { { "id", "8e1e3c30-1111-4222-8333-944455557777" },
            { "user_id", "8e1e3c30-1111-4222-8333-944455550000" }, { "title", QJsonValue::Null },
            { "created_at", "2027-03-01T10:00:00Z" }, { "updated_at", "2027-03-01T10:00:00Z" } },
    };
    LogCapture log;
    const QList<RemoteDatedItemDTO> decoded = RecordCoding::decodeList<RemoteDatedItemDTO>(rows, u"events");
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded.first().title, "Fine");
    EXPECT_TRUE(log.contains(QStringLiteral("title")));
}

TYPED_TEST(DatedItemApplyTest, TheUploadRowCarriesEveryColumnAndTheOwnersId)
{
    using Item = typename TypeParam::Item;
    auto* item = this->store().insert(std::make_unique<Item>(
        this->itemId, QStringLiteral("Minimal"), std::nullopt, std::nullopt, std::nullopt));
    item->setUpdatedAt(at(10));
    const QJsonObject row = DatedItemRows<TypeParam>::itemUpload(*item, this->userId).toJson();
    EXPECT_EQ(row.keys().size(), RecordCoding::keys<DatedItemUpload>().size())
        << "a cleared field reaches the server";
    EXPECT_EQ(row.value(u"user_id").toString(), RecordCoding::uuidText(this->userId));
    EXPECT_EQ(row.value(u"checklist_contributors_only"), QJsonValue(false));
    EXPECT_TRUE(row.value(u"location").isNull());
    EXPECT_EQ(row.value(u"start_time"),
        TypeParam::startTimeFallsBackToUpdatedAt ? QJsonValue("2027-03-01T10:00:00.000Z")
                                                 : QJsonValue(QJsonValue::Null));
    item->setStartDate(at(15));
    EXPECT_EQ(DatedItemRows<TypeParam>::itemUpload(*item, this->userId).toJson().value(u"start_time"),
        "2027-03-01T15:00:00.000Z");

    const QUuid owner = QUuid::createUuid();
    item->setIsShared(true);
    TypeParam::setOwner(*item, owner);
    EXPECT_EQ(DatedItemRows<TypeParam>::itemUpload(*item, this->userId).userId, owner)
        << "the owner stays the owner";
    EXPECT_FALSE(DatedItemRows<TypeParam>::canWrite(*item, this->userId));
    item->setPartnerRole(QStringLiteral("contributor"));
    EXPECT_TRUE(DatedItemRows<TypeParam>::canWrite(*item, this->userId));
}

} // namespace
