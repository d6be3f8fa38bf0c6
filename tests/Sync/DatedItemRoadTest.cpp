// The road of an event or appointment between people: made on one device,
// on the owner's other device, shared with an editor and a viewer,
// attendees invited by account and by address, moved and cancelled.
#include "DatedItemSyncTestSupport.h"

#include "Platform/Backend/LiveBackend.h"

#include "Veyrune/Platform/Foundation/Clock.h"

#include <QTimeZone>

namespace {

QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2027, 6, day), QTime(hour, 0), QTimeZone::utc());
}

// Rows the server's outbox holds for one mail function sent by one user, and
// the addresses of the newest.
struct Outbox
{
    int rows = 0;
    QString recipients;
};

Outbox outbox(const QString& function, const QUuid& sender)
{
    const QString where = QStringLiteral("FROM veyrune_meta.functions_outbox WHERE function_name = '%1' AND "
                                         "sender_id = '%2'")
                              .arg(function, sender.toString(QUuid::WithoutBraces));
    return { LiveBackend::queryDatabase(QStringLiteral("SELECT count(*) ") + where).toInt(),
        LiveBackend::queryDatabase(QStringLiteral("SELECT body->>'recipients' ") + where
            + QStringLiteral(" ORDER BY id DESC LIMIT 1")) };
}

// A person with one device.
struct Person
{
    TestAccount account = TestAccount::create();
    DatedItemDevice device;
    Person() { device.signIn(account); }
};

template <typename Kind>
class DatedItemRoadTest : public ::testing::Test
{
protected:
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;
    using Calls = KindCalls<Kind>;

    // Ann's item as her detail screen leaves it: two steps (one dated), a
    // guest known by address only, Dee who has an account, and a note.
    void createItem(DatedItemDevice& device)
    {
        ModelContext& store = device.context();
        Item* item = store.insert(std::make_unique<Item>(itemId, QStringLiteral("Quarterly review"),
            QStringLiteral("Numbers"), QStringLiteral("Room 4"), std::nullopt));
        item->setStartDate(at(14, 9));
        item->setTargetDate(at(14, 10));
        auto* plain = store.insert(std::make_unique<Step>(firstStep, itemId, QStringLiteral("Agenda"), 1));
        Kind::attach(*plain, item);
        auto* dated = store.insert(std::make_unique<Step>(secondStep, itemId, QStringLiteral("Slides"), 2));
        Kind::attach(*dated, item);
        dated->setStartDate(at(13, 15));
        store.insert(std::make_unique<Attendee>(guest, itemId, std::nullopt, QStringLiteral("Guest"),
            QStringLiteral("guest@example.test"), std::nullopt, std::nullopt, std::nullopt));
        store.insert(std::make_unique<Attendee>(attendeeDee, itemId, dee.account.userId,
            QStringLiteral("Dee"), dee.account.email, std::nullopt, std::nullopt, std::nullopt));
        ContributorNoteRowOf<typename Kind::Keys> row;
        row.id = note;
        row.itemId = itemId;
        row.text = QStringLiteral("Bring numbers");
        row.createdAt = row.updatedAt = Clock::now();
        store.insert(Kind::makeNote(row, NoteAuthor {}));
        ASSERT_TRUE(store.save().ok());
    }

    // Someone invited as a partner accepts from the pending list.
    void joinAs(Person& person, const QString& role)
    {
        const auto sent = runToEnd(ann.device.service().datedItems().createPartnerInvite(
            Kind::itemKind, itemId, person.account.email.toUpper(), role));
        ASSERT_TRUE(sent.ok()) << sent.error().description().toStdString();
        EXPECT_EQ(sent->mail, MailDelivery::Sent);
        const auto pending = runToEnd(Calls::pendingPartnerInvites(person.device.service()));
        ASSERT_TRUE(pending.ok()) << pending.error().description().toStdString();
        ASSERT_EQ(pending->size(), 1);
        const auto accepted = runToEnd(person.device.service().invitations().acceptPartnerInvite(
            Kind::itemKind, pending->first().inviteId));
        ASSERT_TRUE(accepted.ok()) << accepted.error().description().toStdString();
        EXPECT_EQ(*accepted, itemId);
    }

    QString serverTitle()
    {
        return LiveBackend::queryDatabase(
            QStringLiteral("SELECT title || ' ' || user_id FROM public.%1s WHERE id = '%2'")
                .arg(QLatin1String(Kind::word), itemId.toString(QUuid::WithoutBraces)));
    }

    void edit(DatedItemDevice& device, const QString& title)
    {
        Item* item = device.template find<Item>(itemId);
        ASSERT_NE(item, nullptr);
        item->setTitle(title);
        item->setUpdatedAt(Clock::now());
        item->setPending(true);
        ASSERT_TRUE(device.context().save().ok());
    }

    Person ann;
    Person bob;
    Person cy;
    Person dee;
    DatedItemDevice annLaptop;
    const QUuid itemId = QUuid::createUuid();
    const QUuid firstStep = QUuid::createUuid();
    const QUuid secondStep = QUuid::createUuid();
    const QUuid guest = QUuid::createUuid();
    const QUuid attendeeDee = QUuid::createUuid();
    const QUuid note = QUuid::createUuid();
};

TYPED_TEST_SUITE(DatedItemRoadTest, DatedItemKinds, KindName);

TYPED_TEST(DatedItemRoadTest, FromOneDeviceToThePeopleItIsSharedWithAndBack)
{
    using Kind = TypeParam;
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Attendee = typename Kind::Attendee;
    using Note = typename Kind::Note;
    using Calls = KindCalls<Kind>;
    this->annLaptop.signIn(this->ann.account);
    this->createItem(this->ann.device);

    // The owner's two devices.
    this->ann.device.syncNow();
    for (const Item* item : this->ann.device.template all<Item>())
        EXPECT_FALSE(item->pending()) << "the push cleared what the server took";
    this->annLaptop.syncNow();
    Item* copy = this->annLaptop.template find<Item>(this->itemId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->title(), "Quarterly review");
    EXPECT_EQ(copy->location(), QStringLiteral("Room 4"));
    EXPECT_EQ(copy->startDate(), at(14, 9));
    EXPECT_FALSE(copy->isShared());
    EXPECT_FALSE(copy->pending());
    ASSERT_NE(this->annLaptop.template find<Step>(this->secondStep), nullptr);
    EXPECT_EQ(this->annLaptop.template find<Step>(this->secondStep)->startDate(), at(13, 15));
    EXPECT_EQ(this->annLaptop.template find<Step>(this->firstStep)->order(), 1);
    EXPECT_EQ(this->annLaptop.template all<Attendee>().size(), 2);
    Note* note = this->annLaptop.template find<Note>(this->note);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Bring numbers");
    EXPECT_FALSE(note->authorUserId()) << "the user's own note has no author id";

    // An editor changes it; the owner stays the owner.
    this->joinAs(this->bob, QStringLiteral("editor"));
    Item* shared = this->bob.device.template find<Item>(this->itemId);
    ASSERT_NE(shared, nullptr) << "accepting brings the item at once";
    EXPECT_TRUE(shared->isShared());
    EXPECT_EQ(shared->partnerRole(), QStringLiteral("editor"));
    EXPECT_EQ(Kind::ownerOf(*shared), this->ann.account.userId);
    EXPECT_EQ(this->bob.device.template all<Step>().size(), 2);
    this->edit(this->bob.device, QStringLiteral("Review, moved room"));
    this->bob.device.syncNow();
    EXPECT_EQ(this->serverTitle(),
        QStringLiteral("Review, moved room ") + this->ann.account.userId.toString(QUuid::WithoutBraces));
    this->ann.device.syncNow();
    EXPECT_EQ(this->ann.device.template find<Item>(this->itemId)->title(), "Review, moved room");

    // The editor's deletion hides the editor's copy only; asked of the server
    // at once, it is refused before anything is sent.
    shared = this->bob.device.template find<Item>(this->itemId);
    shared->setDeletedAt(Clock::now());
    shared->setUpdatedAt(Clock::now());
    ASSERT_TRUE(this->bob.device.context().save().ok());
    const BackendResult<void> direct
        = runToEnd(this->bob.device.service().datedItems().softDeleteItem(Kind::itemKind, this->itemId));
    ASSERT_FALSE(direct.ok());
    EXPECT_TRUE(direct.error().isRowLevelSecurity());
    EXPECT_EQ(direct.error().description(),
        QStringLiteral("Only its owner deletes this %1 for everyone").arg(QLatin1String(Kind::word)));
    this->bob.device.syncNow();
    EXPECT_TRUE(this->bob.device.template find<Item>(this->itemId)->deletedAt());
    EXPECT_EQ(LiveBackend::queryDatabase(
                  QStringLiteral("SELECT deleted_at IS NULL FROM public.%1s WHERE id = '%2'")
                      .arg(QLatin1String(Kind::word), this->itemId.toString(QUuid::WithoutBraces))),
        QStringLiteral("t"))
        << "only the owner deletes it for everyone";

    // A viewer's change is refused and kept, named before a sign-out.
    this->joinAs(this->cy, QStringLiteral("viewer"));
    this->edit(this->cy.device, QStringLiteral("Mine now"));
    LogCapture refused;
    this->cy.device.syncNow();
    EXPECT_TRUE(refused.contains(QStringLiteral("42501")));
    EXPECT_TRUE(this->cy.device.template find<Item>(this->itemId)->pending());
    EXPECT_TRUE(runToEnd(this->cy.device.service().unsentChanges())
                    .description()
                    .endsWith(QStringLiteral(": the server does not let you change it")));
    EXPECT_TRUE(this->serverTitle().startsWith(QStringLiteral("Review, moved room")));

    // Attendees: the guest by e-mail, Dee in the app, who accepts.
    const AttendeeInvitations invited = runToEnd(
        this->ann.device.service().datedItems().sendAttendeeInvitations(Kind::itemKind, this->itemId));
    EXPECT_EQ(invited.invited, 2);
    EXPECT_EQ(invited.failed, 0);
    EXPECT_EQ(this->ann.device.template find<Attendee>(this->guest)->rsvpStatus(), "invited");
    const QString word = QLatin1String(Kind::word);
    const Outbox invitations = outbox(QStringLiteral("send-%1-invite").arg(word), this->ann.account.userId);
    EXPECT_GE(invitations.rows, 3) << "two partners and the guest";
    EXPECT_EQ(invitations.recipients, R"(["guest@example.test"])");
    const auto waiting = runToEnd(Calls::pendingAttendeeInvitations(this->dee.device.service()));
    ASSERT_TRUE(waiting.ok() && waiting->size() == 1);
    ASSERT_TRUE(runToEnd(this->dee.device.service().invitations().acceptAttendeeInvitation(
                             Kind::itemKind, waiting->first().inviteId))
                    .ok());
    ASSERT_NE(this->dee.device.template find<Item>(this->itemId), nullptr) << "attending opens the item";
    this->ann.device.syncNow();
    EXPECT_EQ(this->ann.device.template find<Attendee>(this->attendeeDee)->rsvpStatus(), "attending");

    // Moved: the editor's copy follows and the attendees are told.
    const auto moved = runToEnd(this->ann.device.service().datedItems().reschedule(
        Kind::itemKind, this->itemId, at(14, 9), at(16, 11), QStringLiteral("Room")));
    ASSERT_TRUE(moved.ok()) << moved.error().description().toStdString();
    EXPECT_EQ(*moved, MailDelivery::Sent);
    this->bob.device.syncNow();
    EXPECT_EQ(this->bob.device.template find<Item>(this->itemId)->startDate(), at(16, 11));
    EXPECT_EQ(this->bob.device.template find<Item>(this->itemId)->originalStartDate(), at(14, 9));
    const Outbox notices = outbox(QStringLiteral("send-%1-reschedule").arg(word), this->ann.account.userId);
    EXPECT_EQ(notices.rows, 1);
    EXPECT_TRUE(notices.recipients.contains(QStringLiteral("guest@example.test")));

    // Cancelled: it leaves everyone's lists.
    const auto cancelled = runToEnd(
        this->ann.device.service().datedItems().cancel(Kind::itemKind, this->itemId, QStringLiteral("Rain")));
    ASSERT_TRUE(cancelled.ok()) << cancelled.error().description().toStdString();
    EXPECT_EQ(*cancelled, MailDelivery::Sent);
    EXPECT_TRUE(this->ann.device.template find<Item>(this->itemId)->deletedAt()) << "at once, here";
    this->bob.device.syncNow();
    EXPECT_TRUE(this->bob.device.template find<Item>(this->itemId)->deletedAt());
    this->dee.device.syncNow();
    EXPECT_TRUE(this->dee.device.template find<Item>(this->itemId)->deletedAt());
    EXPECT_EQ(outbox(QStringLiteral("send-%1-cancellation").arg(word), this->ann.account.userId).rows, 1);
}

} // namespace
