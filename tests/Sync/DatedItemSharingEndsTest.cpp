// An event or appointment that stops reaching a user who does not own it
// (removed as a partner or attendee, left, deleted for good by its owner)
// leaves that user's store at the next sync, whole; a failed read removes
// nothing, and the user's own items are never taken for such copies.
#include "DatedItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Platform/Backend/LiveBackend.h"
#include "Support/TestBackend.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonObject>
#include <QSignalSpy>

#include <functional>

namespace {

// Ann owns three items that reach Bob: "leaving" and "kept" through partner
// links, "attended" because Bob attends it. Each carries a step, an attendee
// and a note on Bob's device. Bob owns one item, whose row the server has
// lost, so that no read lists it. Bob's device talks through a proxy.
template <typename Kind>
struct SharedWorld
{
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;
    using Names = DatedItemNames<Kind>;

    void build()
    {
        ann.signIn(annAccount);
        bob.signIn(bobAccount);
        for (const QUuid& id : { leaving, kept, attended })
            addWithChildren(ann, id);
        Attendee* bobAttends
            = ann.context().insert(std::make_unique<Attendee>(bobAttendee, attended, bobAccount.userId,
                QStringLiteral("Bob"), bobAccount.email, std::nullopt, std::nullopt, std::nullopt));
        bobAttends->setRsvpStatus(QStringLiteral("attending"));
        ASSERT_TRUE(ann.context().save().ok());
        ann.syncNow();
        // Bob's own answer: nobody attends for someone else.
        QueryBuilder answer = bob.client().from(Names::word() + QStringLiteral("_attendees"));
        answer.update(QJsonObject { { QStringLiteral("rsvp_status"), QStringLiteral("attending") } })
            .eq(QStringLiteral("id"), bobAttendee);
        write(answer);
        // Bob's links as his accepted invitations leave them.
        for (const QUuid& id : { leaving, kept }) {
            LiveBackend::queryDatabase(
                QStringLiteral("INSERT INTO public.%1_partners (%2, user_id, role, status) "
                               "VALUES ('%3', '%4', 'editor', 'active')")
                    .arg(Names::word(), Names::itemColumn(), uuidText(id), uuidText(bobAccount.userId)));
        }

        addWithChildren(bob, own);
        ASSERT_TRUE(bob.context().save().ok());
        bob.syncNow();
        LiveBackend::queryDatabase(QStringLiteral("DELETE FROM public.%1 WHERE id = '%2'")
                                       .arg(Names::items(), own.toString(QUuid::WithoutBraces)));
        for (const QUuid& id : { leaving, kept, attended, own }) {
            SCOPED_TRACE(uuidText(id).toStdString());
            ASSERT_NE(bob.template find<Item>(id), nullptr);
            ASSERT_EQ(children(id), expectedChildren(id)) << "a step, the attendees and a note";
        }
    }

    // An item with a step, a guest by address and a note by its owner.
    void addWithChildren(DatedItemDevice& device, const QUuid& id)
    {
        ModelContext& store = device.context();
        Item* item = store.insert(std::make_unique<Item>(
            id, QStringLiteral("Review"), std::nullopt, QStringLiteral("Room 4"), std::nullopt));
        Step* step
            = store.insert(std::make_unique<Step>(QUuid::createUuid(), id, QStringLiteral("Agenda"), 1));
        Kind::attach(*step, item);
        store.insert(
            std::make_unique<Attendee>(QUuid::createUuid(), id, std::nullopt, QStringLiteral("Guest"),
                QStringLiteral("guest@example.test"), std::nullopt, std::nullopt, std::nullopt));
        ContributorNoteRowOf<typename Kind::Keys> note;
        note.id = QUuid::createUuid();
        note.itemId = id;
        note.text = QStringLiteral("Bring numbers");
        note.createdAt = note.updatedAt = Clock::now();
        store.insert(Kind::makeNote(note, NoteAuthor {}));
    }

    // A direct write on the server that must touch a row.
    static void write(QueryBuilder& query)
    {
        const auto written = runToEnd(query.select(QStringLiteral("*")).rows());
        ASSERT_TRUE(written.ok()) << written.error().description().toStdString();
        ASSERT_FALSE(written->isEmpty()) << "the write touched no row";
    }

    // Bob's partner row of `item`, removed by `device`'s user.
    static void removeBobsPartnerRow(DatedItemDevice& device, const QUuid& item, const QUuid& bobUser)
    {
        QueryBuilder query = device.client().from(Names::word() + QStringLiteral("_partners"));
        query.remove().eq(Names::itemColumn(), item).eq(QStringLiteral("user_id"), bobUser);
        write(query);
    }

    // Bob's local steps, attendees and notes of one item.
    int children(const QUuid& id)
    {
        int count = 0;
        for (const Step* step : bob.template all<Step>())
            count += Kind::itemOf(*step) == id;
        for (const Attendee* attendee : bob.template all<Attendee>())
            count += Kind::itemOf(*attendee) == id;
        for (const Note* note : bob.template all<Note>())
            count += Kind::itemOf(*note) == id;
        return count;
    }
    // The attended item has Bob among its attendees.
    int expectedChildren(const QUuid& id) const { return id == attended ? 4 : 3; }

    // Bob's rows of one kind that belong to the leaving item, each changed.
    template <typename Row>
    void changeLeaving(const std::function<void(Row&)>& change)
    {
        for (Row* row : bob.template all<Row>()) {
            if (Kind::itemOf(*row) == leaving)
                change(*row);
        }
    }
    template <typename Row>
    void removeLeaving()
    {
        changeLeaving<Row>([this](Row& row) { bob.context().remove(&row); });
    }

    // Bob syncs; what his device sent to the kind's tables, or removed by
    // the time of the removal, comes back.
    QList<QByteArray> syncBob()
    {
        QList<QByteArray> writes;
        const QByteArray tables = "/rest/v1/" + Names::word().toLatin1();
        proxy.setRule([&writes, tables](const QByteArray& line) {
            if (!line.startsWith("GET") && (line.contains(tables) || line.contains("/rpc/remove_rows")))
                writes.append(line);
            return LoopbackProxy::Mode::Forward;
        });
        bob.syncNow();
        proxy.setRule({});
        return writes;
    }

    const TestAccount annAccount = TestAccount::create();
    const TestAccount bobAccount = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    DatedItemDevice ann;
    DatedItemDevice bob { proxy.url() };
    const QUuid leaving = QUuid::createUuid();
    const QUuid kept = QUuid::createUuid();
    const QUuid attended = QUuid::createUuid();
    const QUuid own = QUuid::createUuid();
    const QUuid bobAttendee = QUuid::createUuid();
};

template <typename Kind>
class DatedItemSharingEndsTest : public ::testing::Test
{ };

TYPED_TEST_SUITE(DatedItemSharingEndsTest, DatedItemKinds, KindName);

TYPED_TEST(DatedItemSharingEndsTest, AnItemThatNoLongerReachesTheUserLeavesWithItsChildrenAndNothingGoesUp)
{
    using Kind = TypeParam;
    using World = SharedWorld<Kind>;
    using Item = typename Kind::Item;
    using Names = DatedItemNames<Kind>;
    struct Case
    {
        const char* name;
        std::function<void(World&)> end;
        const QUuid World::*gone;
    };
    const Case cases[] = {
        { "the owner removes the partner",
            [](World& w) { World::removeBobsPartnerRow(w.ann, w.leaving, w.bobAccount.userId); },
            &World::leaving },
        { "the partner leaves",
            [](World& w) { World::removeBobsPartnerRow(w.bob, w.leaving, w.bobAccount.userId); },
            &World::leaving },
        { "the owner removes the attendee",
            [](World& w) {
                QueryBuilder query = w.ann.client().from(Names::attendees());
                query.remove().eq(QStringLiteral("id"), w.bobAttendee);
                World::write(query);
            },
            &World::attended },
        { "the owner deletes it for good",
            [](World& w) {
                QueryBuilder query = w.ann.client().from(Names::items());
                query.remove().eq(QStringLiteral("id"), w.leaving);
                World::write(query);
            },
            &World::leaving },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.build();
        ASSERT_FALSE(this->HasFatalFailure());
        c.end(world);
        ASSERT_FALSE(this->HasFatalFailure());
        const QUuid gone = world.*c.gone;
        // Reminder settings Bob made for it stay on his device, no push
        // sends them: their leaving costs him no change.
        using Notification = typename ItemFamily<Kind::itemKind>::Notification;
        world.bob.context().insert(std::make_unique<Notification>(
            QUuid::createUuid(), gone, world.bobAccount.userId, true, NotificationTiming::oneHour, false));
        ASSERT_TRUE(world.bob.context().save().ok());
        QSignalSpy notSent(&world.bob.service(), &SyncService::editNotSent);

        LogCapture log;
        const QList<QByteArray> writes = world.syncBob();

        EXPECT_EQ(world.bob.template find<Item>(gone), nullptr);
        EXPECT_EQ(world.children(gone), 0) << "its steps, attendees and notes go with it";
        for (const QUuid& id : { world.leaving, world.kept, world.attended, world.own }) {
            if (id == gone)
                continue;
            SCOPED_TRACE(uuidText(id).toStdString());
            ASSERT_NE(world.bob.template find<Item>(id), nullptr) << "still shared, or Bob's own";
            EXPECT_EQ(world.children(id), world.expectedChildren(id));
        }
        EXPECT_TRUE(writes.isEmpty()) << "nothing was sent for it: " << writes.join('\n').toStdString();
        EXPECT_TRUE(runToEnd(world.bob.service().unsentChanges()).isEmpty());
        EXPECT_EQ(notSent.count(), 0) << "nothing of Bob's was lost";
        EXPECT_TRUE(log.contains(uuidText(gone) + QStringLiteral(") is no longer shared with this user")))
            << log.lines().join('\n').toStdString();
    }
}

TYPED_TEST(DatedItemSharingEndsTest, AFailedReadRemovesNothingTheNextWholePullDoes)
{
    using Kind = TypeParam;
    using Item = typename Kind::Item;
    using Names = DatedItemNames<Kind>;
    SharedWorld<Kind> world;
    world.build();
    ASSERT_FALSE(this->HasFatalFailure());
    SharedWorld<Kind>::removeBobsPartnerRow(world.ann, world.leaving, world.bobAccount.userId);
    ASSERT_FALSE(this->HasFatalFailure());

    const QByteArray items = "/rest/v1/" + Names::items().toLatin1() + "?";
    const QByteArray attendees = "/rest/v1/" + Names::attendees().toLatin1() + "?";
    const QByteArray kept = uuidText(world.kept).toLower().toLatin1();
    const QByteArray attended = uuidText(world.attended).toLower().toLatin1();
    struct Case
    {
        const char* name;
        std::function<bool(const QByteArray& line)> fails;
    };
    const Case cases[] = {
        { "the partner links",
            [&](const QByteArray& line) { return line.contains(Names::partnersView().toLatin1()); } },
        { "the shared items",
            [&](const QByteArray& line) { return line.contains(items) && line.toLower().contains(kept); } },
        { "the attendee rows of the user",
            [&](const QByteArray& line) {
                return line.contains(attendees) && line.contains("user_id=eq.");
            } },
        { "the attended items",
            [&](const QByteArray& line) {
                return line.contains(items) && line.toLower().contains(attended);
            } },
        { "the user's own items",
            [&](const QByteArray& line) { return line.contains(items) && line.contains("user_id=eq."); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int failed = 0;
        world.proxy.setRule([&](const QByteArray& line) {
            if (!line.startsWith("GET") || !c.fails(line))
                return LoopbackProxy::Mode::Forward;
            ++failed;
            return LoopbackProxy::Mode::Answer500;
        });
        world.bob.syncNow();
        world.proxy.setRule({});
        EXPECT_GT(failed, 0) << "the read was asked for";
        ASSERT_NE(world.bob.template find<Item>(world.leaving), nullptr) << "a failed read is no empty one";
        EXPECT_EQ(world.children(world.leaving), world.expectedChildren(world.leaving));
    }

    world.bob.syncNow();
    EXPECT_EQ(world.bob.template find<Item>(world.leaving), nullptr);
    EXPECT_EQ(world.children(world.leaving), 0);
    EXPECT_NE(world.bob.template find<Item>(world.kept), nullptr);
}

// Bob renames an item offline while Ann removes him as its partner: his
// edit can go nowhere. He is told once, in the words of the log line; Ann's
// item stays as she left it, and nothing of his edit stays pending.
TYPED_TEST(DatedItemSharingEndsTest, APartnerRemovedWhileEditingOfflineIsToldAndTheOwnersItemStays)
{
    using Kind = TypeParam;
    using Item = typename Kind::Item;
    using Names = DatedItemNames<Kind>;
    SharedWorld<Kind> world;
    world.build();
    ASSERT_FALSE(this->HasFatalFailure());
    Item* copy = world.bob.template find<Item>(world.leaving);
    copy->setTitle(QStringLiteral("Review, moved to Friday"));
    copy->setUpdatedAt(Clock::now());
    copy->setPending(true);
    ASSERT_TRUE(world.bob.context().save().ok());
    SharedWorld<Kind>::removeBobsPartnerRow(world.ann, world.leaving, world.bobAccount.userId);
    ASSERT_FALSE(this->HasFatalFailure());

    // The item as Bob knows it, by the title he gave it.
    const QString notice = QStringLiteral(
        "Your change to the %1 was not sent: you are no longer a partner of “Review, moved to Friday”")
                               .arg(QLatin1String(Kind::word));
    QList<QByteArray> writes;
    expectToldOnceNotSent(world.bob.service(), notice, [&] {
        writes = world.syncBob();
        world.bob.syncNow();
    });
    EXPECT_EQ(world.bob.template find<Item>(world.leaving), nullptr);
    EXPECT_TRUE(writes.isEmpty()) << writes.join('\n').toStdString();
    EXPECT_TRUE(runToEnd(world.bob.service().unsentChanges()).isEmpty()) << "nothing waits that cannot go";
    EXPECT_EQ(LiveBackend::queryDatabase(QStringLiteral("SELECT title FROM public.%1 WHERE id = '%2'")
                                             .arg(Names::items(), uuidText(world.leaving)))
                  .trimmed(),
        QStringLiteral("Review"))
        << "the owner's item is unchanged";
}

// Bob's edit offline of rows the item holds (a change, an addition or a
// removal), while its own row stays as it was: Ann removes him as a partner,
// and the copy leaves with the edit. He is told once for the item, in the
// same words, however many of its rows he changed; nothing of the edit goes
// up or waits, and Ann's row keeps what she wrote.
TYPED_TEST(DatedItemSharingEndsTest, APartnerRemovedWhileEditingAChildOfflineIsToldOnceForTheItem)
{
    using Kind = TypeParam;
    using World = SharedWorld<Kind>;
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;
    using Names = DatedItemNames<Kind>;
    struct Case
    {
        const char* name;
        std::function<void(World&)> edit;
        QString table;
        QString column;
        QString owners;
    };
    const auto renameStep = [](World& w) {
        w.template changeLeaving<Step>([](Step& step) {
            step.setTitle(QStringLiteral("Agenda, printed"));
            step.setPending(true);
        });
    };
    const Case cases[] = {
        { "a step", renameStep, Names::steps(), QStringLiteral("title"), QStringLiteral("Agenda") },
        { "a note of his own",
            [](World& w) {
                ContributorNoteRowOf<typename Kind::Keys> note;
                note.id = QUuid::createUuid();
                note.itemId = w.leaving;
                note.text = QStringLiteral("Bring last year's numbers");
                note.createdAt = note.updatedAt = Clock::now();
                w.bob.context().insert(Kind::makeNote(
                    note, NoteAuthor { w.bobAccount.userId, std::nullopt, std::nullopt, std::nullopt }));
            },
            Names::notes(), QStringLiteral("text"), QStringLiteral("Bring numbers") },
        { "an attendee",
            [](World& w) {
                w.template changeLeaving<Attendee>([](Attendee& attendee) {
                    attendee.setName(QStringLiteral("Guest of honour"));
                    attendee.setPending(true);
                });
            },
            Names::attendees(), QStringLiteral("name"), QStringLiteral("Guest") },
        // A removed row is gone from his store: only its removal's record
        // still ties it to the item.
        { "a step he removed", [](World& w) { w.template removeLeaving<Step>(); }, Names::steps(),
            QStringLiteral("title"), QStringLiteral("Agenda") },
        { "an attendee he removed", [](World& w) { w.template removeLeaving<Attendee>(); },
            Names::attendees(), QStringLiteral("name"), QStringLiteral("Guest") },
        { "the owner's note he removed", [](World& w) { w.template removeLeaving<Note>(); }, Names::notes(),
            QStringLiteral("text"), QStringLiteral("Bring numbers") },
        { "a step renamed and an attendee removed",
            [&renameStep](World& w) {
                renameStep(w);
                w.template removeLeaving<Attendee>();
            },
            Names::attendees(), QStringLiteral("name"), QStringLiteral("Guest") },
    };
    const QString notice
        = QStringLiteral("Your change to the %1 was not sent: you are no longer a partner of “Review”")
              .arg(QLatin1String(Kind::word));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.build();
        ASSERT_FALSE(this->HasFatalFailure());
        c.edit(world);
        ASSERT_TRUE(world.bob.context().save().ok());
        ASSERT_FALSE(runToEnd(world.bob.service().unsentChanges()).isEmpty()) << "the edit waits to go up";
        World::removeBobsPartnerRow(world.ann, world.leaving, world.bobAccount.userId);
        ASSERT_FALSE(this->HasFatalFailure());

        QList<QByteArray> writes;
        expectToldOnceNotSent(world.bob.service(), notice, [&] {
            writes = world.syncBob();
            world.bob.syncNow();
        });
        EXPECT_EQ(world.bob.template find<Item>(world.leaving), nullptr);
        EXPECT_EQ(world.children(world.leaving), 0);
        EXPECT_TRUE(writes.isEmpty()) << writes.join('\n').toStdString();
        EXPECT_TRUE(runToEnd(world.bob.service().unsentChanges()).isEmpty())
            << "nothing waits that cannot go";
        EXPECT_EQ(LiveBackend::queryDatabase(
                      QStringLiteral("SELECT %1 FROM public.%2 WHERE %3 = '%4'")
                          .arg(c.column, c.table, Names::itemColumn(), uuidText(world.leaving)))
                      .trimmed(),
            c.owners)
            << "the owner's row is unchanged";
    }
}

} // namespace
