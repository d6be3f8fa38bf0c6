// Two devices of one owner against the real backend: an attendee removed on
// one while the other, not syncing, changed that attendee. The later of the
// removal and the change wins on both devices and on the server.
#include "DatedItemSyncTestSupport.h"

#include "Platform/Backend/LiveBackend.h"

#include "Veyrune/Platform/Foundation/Clock.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

template <typename Kind>
class RemovedAttendeeRoadTest : public ::testing::Test
{
protected:
    using Item = typename Kind::Item;
    using Attendee = typename Kind::Attendee;

    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
        ModelContext& store = a.context();
        store.insert(std::make_unique<Item>(
            itemId, QStringLiteral("Planning"), std::nullopt, QStringLiteral("Room 2"), std::nullopt));
        store.insert(std::make_unique<Attendee>(guestId, itemId, std::nullopt, QStringLiteral("Guest"),
            QStringLiteral("guest@example.test"), std::nullopt, std::nullopt, std::nullopt));
        ASSERT_TRUE(store.save().ok());
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.template find<Attendee>(guestId), nullptr);
    }
    void TearDown() override { Clock::reset(); }

    // B changes the guest's note at `when` and does not sync.
    void noteOnB(const QDateTime& when, const QString& note)
    {
        Clock::setNow(when);
        Attendee* guest = b.template find<Attendee>(guestId);
        ASSERT_NE(guest, nullptr);
        guest->setNote(note);
        guest->setUpdatedAt(Clock::now());
        guest->setPending(true);
        ASSERT_TRUE(b.context().save().ok());
        Clock::reset();
    }

    // A takes the guest off the list and syncs.
    void removeOnA()
    {
        a.context().remove(a.template find<Attendee>(guestId));
        ASSERT_TRUE(a.context().save().ok());
        a.syncNow();
        ASSERT_EQ(serverAttendees(), "");
    }

    // The ids and notes of the item's attendees on the server, "id:note" in
    // order of id, comma-separated.
    QString serverAttendees()
    {
        const QString word = QLatin1String(Kind::word);
        return LiveBackend::queryDatabase(QStringLiteral(
            "SELECT coalesce(string_agg(id || ':' || coalesce(note, ''), ',' ORDER BY id), '') "
            "FROM public.%1_attendees WHERE %1_id = '%2'")
                                              .arg(word, itemId.toString(QUuid::WithoutBraces)));
    }

    const TestAccount account = TestAccount::create();
    DatedItemDevice a;
    DatedItemDevice b;
    const QUuid itemId = QUuid::createUuid();
    const QUuid guestId = QUuid::createUuid();
};

TYPED_TEST_SUITE(RemovedAttendeeRoadTest, DatedItemKinds, KindName);

TYPED_TEST(RemovedAttendeeRoadTest, AnOlderUnsentChangeDoesNotBringARemovedAttendeeBack)
{
    using Attendee = typename TypeParam::Attendee;
    this->noteOnB(QDateTime::currentDateTimeUtc().addSecs(-600), QStringLiteral("Vegetarian"));
    this->removeOnA();

    this->b.syncNow();
    this->a.syncNow();

    EXPECT_EQ(this->serverAttendees(), "");
    for (DatedItemDevice* device : { &this->a, &this->b }) {
        SCOPED_TRACE(device == &this->a ? "A" : "B");
        EXPECT_TRUE(device->template all<Attendee>().isEmpty());
        EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty());
    }
}

// The change wins: the guest goes back under a new id, since the server
// never makes a removed row again, and reaches the device that removed it.
TYPED_TEST(RemovedAttendeeRoadTest, ALaterUnsentChangeBringsTheAttendeeBackUnderANewId)
{
    using Attendee = typename TypeParam::Attendee;
    this->removeOnA();
    this->noteOnB(QDateTime::currentDateTimeUtc().addSecs(5), QStringLiteral("Vegetarian"));

    this->b.syncNow();
    this->a.syncNow();

    const QList<Attendee*> onB = this->b.template all<Attendee>();
    ASSERT_EQ(onB.size(), 1);
    ASSERT_TRUE(onB.first()->serverId().has_value());
    const QUuid backAs = *onB.first()->serverId();
    EXPECT_NE(backAs, this->guestId);
    EXPECT_EQ(this->serverAttendees(), backAs.toString(QUuid::WithoutBraces) + QStringLiteral(":Vegetarian"));
    const QList<Attendee*> onA = this->a.template all<Attendee>();
    ASSERT_EQ(onA.size(), 1);
    EXPECT_EQ(onA.first()->note(), "Vegetarian");
    EXPECT_EQ(onA.first()->name(), "Guest");
    for (DatedItemDevice* device : { &this->a, &this->b })
        EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty());
}

// A client that never asks the deletion log (or sends in the moment after
// the removal) cannot make the removed row again.
TYPED_TEST(RemovedAttendeeRoadTest, TheServerRefusesARemovedIdAgain)
{
    this->removeOnA();
    const QString word = QLatin1String(TypeParam::word);
    const QJsonObject row { { QStringLiteral("id"), this->guestId.toString(QUuid::WithoutBraces) },
        { word + QStringLiteral("_id"), this->itemId.toString(QUuid::WithoutBraces) },
        { QStringLiteral("name"), QStringLiteral("Guest") } };
    const auto written = runToEnd(this->b.client()
                                      .from(word + QStringLiteral("_attendees"))
                                      .upsert(QJsonArray { row }, "id")
                                      .execute());
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(this->serverAttendees(), "");
}

} // namespace
