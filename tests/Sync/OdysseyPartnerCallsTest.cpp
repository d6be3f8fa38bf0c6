#include "LoopbackProxy.h"
#include "OdysseySyncTestSupport.h"

#include "Support/TeamMembership.h"
#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Sync/OdysseyPartnerCalls.h"

#include <gtest/gtest.h>

#include <functional>

// The people of a shared odyssey and its deletion, as the screens ask for
// them: only the owner shares, an invitation that could not be mailed says
// so, a team's members become partners, and the owner's deletion reaches the
// other devices while a partner's stays on the partner's. A removed
// partner's copy leaves the partner's device whole, but only on reads that
// answered.

namespace {

class OdysseyPartnerCallsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner = TestAccount::create();
        partner = TestAccount::create();
        stranger = TestAccount::create();
        ownerDevice.signIn(owner);
        partnerDevice.signIn(partner);
        strangerDevice.signIn(stranger);
        joinTeamOf(ownerDevice, owner, partnerDevice, partner);
        odysseyId = QUuid::createUuid();
        ownerDevice.context()
            .create<LocalOdyssey>(odysseyId, QStringLiteral("Shared"), std::nullopt)
            ->setPending(true);
        ASSERT_TRUE(ownerDevice.context().save().ok());
        ownerDevice.syncNow();
    }

    QJsonArray rowsOf(TestDevice& device, const QString& table, const QString& column, const QUuid& id)
    {
        auto rows = runToEnd(device.client().from(table).select(QStringLiteral("*")).eq(column, id).rows());
        EXPECT_TRUE(rows.ok()) << (rows ? "" : rows.error().description().toStdString());
        return rows ? *rows : QJsonArray();
    }
    // The odyssey's partners as the owner lists them: user id to role.
    QMap<QUuid, QString> partnerRoles()
    {
        QMap<QUuid, QString> roles;
        const auto partners
            = runToEnd(ownerDevice.service().odysseyPartners().fetchOdysseyPartners(odysseyId));
        EXPECT_TRUE(partners.ok());
        for (const PartnerLink& link : partners ? *partners : QList<PartnerLink> {}) {
            EXPECT_EQ(link.status, u"active");
            roles.insert(link.userId, link.role);
        }
        return roles;
    }

    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    TestAccount owner;
    TestAccount partner;
    TestAccount stranger;
    OdysseySyncDevice ownerDevice { proxy.url() };
    OdysseySyncDevice partnerDevice { proxy.url() };
    OdysseySyncDevice strangerDevice;
    QUuid odysseyId;
};

TEST_F(OdysseyPartnerCallsTest, SignedOutTheCallsSendNothingAndSaySo)
{
    OdysseySyncDevice signedOut(proxy.url());
    SyncService& service = signedOut.service();
    const QUuid user = partner.userId;
    const QList<std::pair<const char*, std::function<BackendResult<void>()>>> calls {
        { "fetch",
            [&] {
                const auto fetched = runToEnd(service.odysseyPartners().fetchOdysseyPartners(odysseyId));
                return fetched ? BackendResult<void> {} : BackendResult<void>(fetched.error());
            } },
        { "invite",
            [&] {
                return runToEnd(service.odysseyPartners().inviteOdysseyPartner(
                    odysseyId, partner.email, PartnerRole::viewer));
            } },
        { "remove", [&] { return runToEnd(service.partners().remove(ItemKind::odyssey, odysseyId, user)); } },
        { "add",
            [&] {
                return runToEnd(
                    service.partners().add(ItemKind::odyssey, odysseyId, user, QStringLiteral("viewer")));
            } },
    };
    const int before = proxy.requestsSeen();
    for (const auto& [name, call] : calls) {
        const BackendResult<void> result = call();
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_EQ(result.error().description(), u"Not authenticated") << name;
    }
    EXPECT_EQ(proxy.requestsSeen(), before);
}

TEST_F(OdysseyPartnerCallsTest, AnInvitationWhoseMailCannotBeRequestedSaysSoAndStaysOnTheServer)
{
    const QList<std::pair<const char*, LoopbackProxy::Mode>> faults {
        { "the mail function failing", LoopbackProxy::Mode::Answer500 },
        { "the mail function out of reach", LoopbackProxy::Mode::Refuse },
    };
    for (const auto& [name, mode] : faults) {
        SCOPED_TRACE(name);
        const TestAccount invitee = TestAccount::create();
        proxy.setRule([mode = mode](const QByteArray& line) {
            return line.startsWith("POST /functions/v1/send-odyssey-invite") ? mode
                                                                             : LoopbackProxy::Mode::Forward;
        });
        const BackendResult<void> invited
            = runToEnd(ownerDevice.service().odysseyPartners().inviteOdysseyPartner(
                odysseyId, invitee.email, PartnerRole::coach));
        ASSERT_FALSE(invited.ok());
        EXPECT_EQ(invited.error().code, QString::fromLatin1(OdysseyPartnerCalls::MailNotSentCode));
        EXPECT_EQ(invited.error().description(), u"Invitation created, mail not sent");
        proxy.setRule({});
        bool found = false;
        for (const QJsonValue& row :
            rowsOf(ownerDevice, QStringLiteral("partner_invites"), QStringLiteral("item_id"), odysseyId)) {
            if (row[u"invitee_email"].toString() == invitee.email.toLower()) {
                found = true;
                EXPECT_EQ(row[u"status"].toString(), u"pending");
                EXPECT_EQ(row[u"role"].toString(), u"coach");
            }
        }
        EXPECT_TRUE(found) << "the invitation exists and the invitee can answer it";
    }
}

TEST_F(OdysseyPartnerCallsTest, OnlyTheOwnerAddsOrRemovesPartnersAndAPartnerMayLeave)
{
    EXPECT_TRUE(partnerRoles().isEmpty()) << "no partners: an empty list";
    EXPECT_FALSE(runToEnd(strangerDevice.service().partners().add(
                              ItemKind::odyssey, odysseyId, stranger.userId, QStringLiteral("participant")))
                     .ok());
    ASSERT_TRUE(runToEnd(ownerDevice.service().partners().add(
                             ItemKind::odyssey, odysseyId, partner.userId, QStringLiteral("viewer")))
                    .ok());
    ASSERT_TRUE(runToEnd(ownerDevice.service().partners().add(
                             ItemKind::odyssey, odysseyId, partner.userId, QStringLiteral("participant")))
                    .ok());
    EXPECT_EQ(partnerRoles(), (QMap<QUuid, QString> { { partner.userId, QStringLiteral("participant") } }))
        << "added twice: one row, the latest role";

    EXPECT_FALSE(
        runToEnd(strangerDevice.service().partners().remove(ItemKind::odyssey, odysseyId, partner.userId))
            .ok());
    EXPECT_EQ(partnerRoles().size(), 1);
    EXPECT_TRUE(
        runToEnd(partnerDevice.service().partners().remove(ItemKind::odyssey, odysseyId, partner.userId))
            .ok())
        << "a partner leaves";
    EXPECT_TRUE(partnerRoles().isEmpty());
    EXPECT_FALSE(
        runToEnd(ownerDevice.service().partners().remove(ItemKind::odyssey, odysseyId, partner.userId)).ok())
        << "removing no partner is no success";
}

TEST_F(OdysseyPartnerCallsTest, ATeamsMembersWhoAcceptedBecomePartnersInTheirRoles)
{
    const TestAccount declined = TestAccount::create();
    const QUuid teamId = QUuid::createUuid();
    const QJsonObject team { { "id", uuidText(teamId) }, { "owner_id", uuidText(owner.userId) },
        { "name", "Crew" } };
    ASSERT_TRUE(runToEnd(ownerDevice.client().from(QStringLiteral("teams")).insert(team).execute()).ok());
    const auto member = [&](std::optional<QUuid> user, const char* status,
                            BackendClient* answering = nullptr) {
        const QJsonObject row { { "team_id", uuidText(teamId) },
            { "user_id", user ? QJsonValue(uuidText(*user)) : QJsonValue() },
            { "email",
                QStringLiteral("member-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128)) },
            { "invited_by", uuidText(owner.userId) } };
        const auto inserted
            = addTeamMembership(ownerDevice.client(), row, QString::fromLatin1(status), answering);
        EXPECT_TRUE(inserted.ok()) << (inserted ? "" : inserted.error().description().toStdString());
    };
    const TestAccount unlucky = TestAccount::create();
    OdysseySyncDevice unluckyDevice;
    unluckyDevice.signIn(unlucky);
    member(unlucky.userId, "accepted", &unluckyDevice.client());
    member(partner.userId, "accepted", &partnerDevice.client());
    member(stranger.userId, "pending");
    member(declined.userId, "declined");
    member(std::nullopt, "pending"); // invited by address, no account yet

    // The first member's partner row fails on the first round, no other.
    int partnerWrites = 0;
    proxy.setRule([&partnerWrites](const QByteArray& line) {
        if (!line.startsWith("POST /rest/v1/odyssey_partners"))
            return LoopbackProxy::Mode::Forward;
        return ++partnerWrites == 1 ? LoopbackProxy::Mode::Answer500 : LoopbackProxy::Mode::Forward;
    });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const BackendResult<void> assigned = runToEnd(ownerDevice.service().teams().assignTeam(
            ItemKind::odyssey, odysseyId, teamId, { stranger.userId, owner.userId }));
        ASSERT_TRUE(assigned.ok()) << "a member who cannot be added keeps nobody else out";
        // A member who has not accepted yet is no partner of the owner's items.
        QMap<QUuid, QString> expected { { partner.userId, QStringLiteral("viewer") } };
        if (round == 1)
            expected.insert(unlucky.userId, QStringLiteral("viewer"));
        EXPECT_EQ(partnerRoles(), expected);
    }
}

TEST_F(OdysseyPartnerCallsTest, ADeletedOdysseyIsMarkedDeletedOnTheServerAndOnTheOwnersOtherDevice)
{
    OdysseySyncDevice other;
    other.signIn(owner);
    other.syncNow();
    ASSERT_NE(other.find<LocalOdyssey>(odysseyId), nullptr);

    ASSERT_TRUE(runToEnd(ownerDevice.service().odysseyPartners().deleteOdyssey(
                             odysseyId, ownerDevice.find<LocalOdyssey>(odysseyId)->odysseyOwnerId()))
                    .ok());
    EXPECT_FALSE(
        rowsOf(ownerDevice, QStringLiteral("odysseys"), QStringLiteral("id"), odysseyId)[0][u"deleted_at"]
            .isNull());
    other.syncNow();
    EXPECT_TRUE(other.find<LocalOdyssey>(odysseyId)->deletedAt().has_value());

    LogCapture log;
    const QUuid missing = QUuid::createUuid();
    EXPECT_FALSE(runToEnd(ownerDevice.service().odysseyPartners().deleteOdyssey(missing, std::nullopt)).ok())
        << "a deletion that touched no row";
    EXPECT_TRUE(log.contains(QStringLiteral("[SyncService] Error deleting odyssey: ")));
}

TEST_F(OdysseyPartnerCallsTest, APartnersDeletionStaysOnThePartnersDeviceAndTheOwnersRowStaysLive)
{
    ASSERT_TRUE(runToEnd(ownerDevice.service().partners().add(
                             ItemKind::odyssey, odysseyId, partner.userId, QStringLiteral("participant")))
                    .ok());
    partnerDevice.syncNow();
    LocalOdyssey* copy = partnerDevice.find<LocalOdyssey>(odysseyId);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isShared());
    QList<QByteArray> writes;
    proxy.setRule([&writes](const QByteArray& line) {
        if (line.contains("/rest/v1/odysseys") && !line.startsWith("GET"))
            writes.append(line);
        return LoopbackProxy::Mode::Forward;
    });

    // The screen marks the copy deleted and asks the server at once; the
    // next sync pushes what changed.
    copy->setDeletedAt(Clock::now());
    copy->setUpdatedAt(Clock::now());
    copy->setPending(true);
    ASSERT_TRUE(partnerDevice.context().save().ok());
    LogCapture log;
    const BackendResult<void> direct = runToEnd(
        partnerDevice.service().odysseyPartners().deleteOdyssey(odysseyId, copy->odysseyOwnerId()));
    ASSERT_FALSE(direct.ok());
    EXPECT_TRUE(direct.error().isRowLevelSecurity());
    EXPECT_EQ(direct.error().description(), u"Only its owner deletes this odyssey for everyone");
    EXPECT_TRUE(log.contains(QStringLiteral(
        "[SyncService] Error deleting odyssey: Only its owner deletes this odyssey for everyone")));
    partnerDevice.syncNow();

    EXPECT_TRUE(writes.isEmpty()) << "the deletion was sent: " << writes.join('\n').toStdString();
    EXPECT_TRUE(
        rowsOf(ownerDevice, QStringLiteral("odysseys"), QStringLiteral("id"), odysseyId)[0][u"deleted_at"]
            .isNull());
    ASSERT_NE(partnerDevice.find<LocalOdyssey>(odysseyId), nullptr);
    EXPECT_TRUE(partnerDevice.find<LocalOdyssey>(odysseyId)->deletedAt()) << "hidden on the partner's device";
    EXPECT_FALSE(partnerDevice.find<LocalOdyssey>(odysseyId)->pending());
    EXPECT_TRUE(runToEnd(partnerDevice.service().unsentChanges()).isEmpty())
        << "nothing waits to be sent forever";
    ownerDevice.syncNow();
    EXPECT_FALSE(ownerDevice.find<LocalOdyssey>(odysseyId)->deletedAt());
}

TEST_F(OdysseyPartnerCallsTest, ARemovedPartnersCopyLeavesWithItsItemsAndNotesOnlyOnReadsThatAnswered)
{
    const QUuid itemId = QUuid::createUuid();
    const QUuid noteId = QUuid::createUuid();
    ownerDevice.context()
        .create<LocalOdysseyItem>(itemId, odysseyId, QUuid::createUuid(), QStringLiteral("task"), 0)
        ->setPending(true);
    ownerDevice.context().create<LocalOdysseyNote>(noteId, QStringLiteral("Pack light"), odysseyId,
        std::nullopt, QStringLiteral("Owner"), owner.email, std::nullopt);
    ASSERT_TRUE(ownerDevice.context().save().ok());
    ownerDevice.syncNow();
    ASSERT_TRUE(runToEnd(ownerDevice.service().partners().add(
                             ItemKind::odyssey, odysseyId, partner.userId, QStringLiteral("participant")))
                    .ok());
    partnerDevice.syncNow();
    auto copyIsWhole = [&] {
        return partnerDevice.find<LocalOdyssey>(odysseyId) && partnerDevice.find<LocalOdysseyItem>(itemId)
            && partnerDevice.find<LocalOdysseyNote>(noteId);
    };
    ASSERT_TRUE(copyIsWhole());
    ASSERT_TRUE(
        runToEnd(ownerDevice.service().partners().remove(ItemKind::odyssey, odysseyId, partner.userId)).ok());

    // The odysseys the user reads and the user's links: a failure of either
    // says nothing of what is still shared.
    for (const char* read : { "GET /rest/v1/odysseys?", "GET /rest/v1/v_odyssey_partners?" }) {
        SCOPED_TRACE(read);
        proxy.setRule([read](const QByteArray& line) {
            return line.startsWith(read) ? LoopbackProxy::Mode::Answer500 : LoopbackProxy::Mode::Forward;
        });
        partnerDevice.syncNow();
        EXPECT_TRUE(copyIsWhole());
    }

    QList<QByteArray> writes;
    proxy.setRule([&writes](const QByteArray& line) {
        if (!line.startsWith("GET")
            && (line.contains("/rest/v1/odysseys") || line.contains("/rest/v1/odyssey_items")
                || line.contains("/rest/v1/odyssey_notes")))
            writes.append(line);
        return LoopbackProxy::Mode::Forward;
    });
    partnerDevice.syncNow();
    proxy.setRule({});
    EXPECT_EQ(partnerDevice.find<LocalOdyssey>(odysseyId), nullptr);
    EXPECT_EQ(partnerDevice.find<LocalOdysseyItem>(itemId), nullptr);
    EXPECT_EQ(partnerDevice.find<LocalOdysseyNote>(noteId), nullptr);
    EXPECT_TRUE(writes.isEmpty()) << "the removal was sent: " << writes.join('\n').toStdString();
    EXPECT_EQ(rowsOf(ownerDevice, QStringLiteral("odyssey_items"), QStringLiteral("id"), itemId).size(), 1);
    EXPECT_EQ(rowsOf(ownerDevice, QStringLiteral("odyssey_notes"), QStringLiteral("id"), noteId).size(), 1);
}

} // namespace
