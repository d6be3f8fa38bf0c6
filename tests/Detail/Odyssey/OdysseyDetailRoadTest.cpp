#include "Detail/Support/PaintedListDriver.h"
#include "OdysseyFixture.h"

#include "Notes/State/NoteThreadFixture.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Odyssey/State/OdysseyDetailState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Notes/State/FileListState.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Domains/Odyssey/OdysseySyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QAbstractButton>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// The odyssey screen against the local backend, the whole road of sharing:
// the owner invites someone found by name, who accepts on their own device
// and writes a note the owner sees unread and then reads; the partner is
// offered no deletion and leaves; the owner deletes the odyssey, and the
// owner's second device sees it gone and its members released.

namespace {

class OdysseyDetailRoad : public UiTest
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; this device's runs alike.
        Clock::reset();
        ownerId = owner.signInNewAccount();
        withDomains(owner);
        odyssey = OdysseyFixture::bare(owner.context(), QStringLiteral("Move to Lisbon"));
        goal = OdysseyFixture::goal(owner.context(), *odyssey, QStringLiteral("Speak Portuguese"), 1);
        ASSERT_TRUE(owner.context().save().ok());
        syncNow(owner);
    }

    static void withDomains(UiEnvironment& device)
    {
        device.registry().add(std::make_shared<GoalSyncDomain>());
        device.registry().add(std::make_shared<OdysseySyncDomain>());
    }

    static void syncNow(UiEnvironment& device)
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !device.sync().isSyncing(); }));
        runToEnd(device.sync().sync(SyncService::Force::Yes));
    }

    static void name(UiEnvironment& device, const QUuid& id, const QString& displayName)
    {
        const auto named = runToEnd(device.backend()
                                        .from(QStringLiteral("profiles"))
                                        .update(QJsonObject { { "display_name", displayName } })
                                        .eq(QStringLiteral("id"), id)
                                        .select(QStringLiteral("id"))
                                        .rows());
        ASSERT_TRUE(named.ok() && named->size() == 1);
    }

    OdysseyDetail& open(UiEnvironment& device, std::unique_ptr<OdysseyDetail>& into)
    {
        into = std::make_unique<OdysseyDetail>(device.env(), odyssey->localId());
        into->resize(860, 1600);
        Ui::show(*into);
        Ui::settle();
        return *into;
    }

    template <typename M>
    static M* held(UiEnvironment& device, const QUuid& id)
    {
        auto found = device.context().fetchUnique<M>(QVariant::fromValue(id));
        return found ? *found : nullptr;
    }

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    QUuid ownerId;
    LocalOdyssey* odyssey = nullptr;
    LocalGoal* goal = nullptr;
    std::unique_ptr<OdysseyDetail> screen;
};

TEST_F(OdysseyDetailRoad, SharedByNameNotedLeftAndDeletedEverywhere)
{
    UiEnvironment laptop { QUrl(TestBackend::require().url) };
    laptop.signInAccountOf(owner);
    withDomains(laptop);
    syncNow(laptop);
    ASSERT_TRUE(held<LocalOdyssey>(laptop, odyssey->localId())) << "the owner's second device has it";

    UiEnvironment partner { QUrl(TestBackend::require().url) };
    const QUuid partnerId = partner.signInNewAccount();
    const QString partnerName = QStringLiteral("Ines ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    name(partner, partnerId, partnerName);

    // Found by name, invited by account: the owner never types an address.
    open(owner, screen);
    Ui::typeInto(*screen, "inviteField", partnerName);
    Ui::click(*screen, "inviteSearchButton");
    QPushButton* result = nullptr;
    ASSERT_TRUE(Ui::waitUntil([&] {
        for (QPushButton* button : screen->window()->findChildren<QPushButton*>())
            if (button->objectName().startsWith(u"found_"))
                result = button;
        return result != nullptr;
    }));
    result->click();
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find<QLineEdit>(*screen, "inviteField")->text().isEmpty(); }));
    EXPECT_FALSE(Ui::find(*screen, "inviteError")->isVisible());

    const auto pending = runToEnd(partner.backend()
                                      .from(QStringLiteral("v_pending_odyssey_partner_invites"))
                                      .select(QStringLiteral("*"))
                                      .eq(QStringLiteral("odyssey_id"), odyssey->localId())
                                      .rows());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1) << "the invitation waits for the account found";
    EXPECT_TRUE(pending->at(0)[u"invitee_email"].isNull()) << "no address the owner could read back";
    const auto accepted = runToEnd(partner.backend().rpc(QStringLiteral("accept_odyssey_partner_invite"),
        { { QStringLiteral("p_token"), pending->at(0)[u"token"] } }));
    ASSERT_TRUE(accepted.ok()) << accepted.error().description().toStdString();
    withDomains(partner);
    syncNow(partner);
    ASSERT_TRUE(held<LocalOdyssey>(partner, odyssey->localId())) << "the partner has the odyssey";

    // The partner writes a note; the owner sees it unread, then reads it.
    partner.context().create<LocalOdysseyNote>(QUuid::createUuid(), QStringLiteral("Found a flat!"),
        odyssey->localId(), partnerId, partnerName, partner.accountEmail(), std::nullopt);
    ASSERT_TRUE(partner.context().save().ok());
    syncNow(partner);
    screen.reset();
    syncNow(owner);
    OdysseyDetailState ownerState(owner.env(), odyssey->localId());
    EXPECT_EQ(ownerState.unreadNoteCount(), 1);
    SilentProbe probe;
    NoteThreadState thread(owner.env(), probe, ItemKind::odyssey, odyssey->localId());
    thread.appear();
    ASSERT_EQ(thread.notes().size(), 1);
    EXPECT_EQ(thread.notes().first().text, u"Found a flat!");
    EXPECT_EQ(ownerState.unreadNoteCount(), 0) << "opening the notes clears the badge";

    // The owner answers with a file; it goes up, and the odyssey's files list it.
    QTemporaryDir folder;
    const QString plan = folder.filePath(QStringLiteral("Flat plan.pdf"));
    QFile file(plan);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n%%EOF\n");
    file.close();
    thread.stageFile(plan);
    runToEnd(thread.send());
    ASSERT_TRUE(Ui::waitUntil([&] { return !thread.isUploading(); }));
    ASSERT_FALSE(thread.error()) << thread.error()->toStdString();
    EXPECT_FALSE(thread.stagedFile()) << "sent, the composer is empty";
    FileListState files(owner.env(), probe, ItemKind::odyssey, odyssey->localId());
    ASSERT_EQ(files.files().size(), 1);
    EXPECT_EQ(files.files().first().attachment->fileName(), u"Flat plan.pdf");

    // The partner may not delete the owner's odyssey, and leaves it.
    std::unique_ptr<OdysseyDetail> mine;
    open(partner, mine);
    EXPECT_FALSE(Ui::find(*mine, "odysseyDelete")->isVisible());
    EXPECT_FALSE(mine->state().deleteOdyssey());
    const QString leave = QStringLiteral("Leave ") + partnerName;
    ASSERT_TRUE(Ui::waitUntil([&] {
        return PaintedListDriver::rowNames(*mine, QStringLiteral("partnerList")).contains(partnerName);
    }));
    EXPECT_TRUE(
        PaintedListDriver::partNames(*mine, QStringLiteral("partnerList"), partnerName).contains(leave));
    PaintedListDriver::click(*mine, QStringLiteral("partnerList"), partnerName, leave);
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto left = runToEnd(owner.sync().odysseyPartners().fetchOdysseyPartners(odyssey->localId()));
        return left.ok() && left->isEmpty();
    }));
    mine.reset();

    // The owner deletes it; the second device sees it go and its goal released.
    ASSERT_TRUE(ownerState.deleteOdyssey());
    syncNow(owner);
    syncNow(laptop);
    LocalOdyssey* gone = held<LocalOdyssey>(laptop, odyssey->localId());
    EXPECT_TRUE(!gone || gone->deletedAt()) << "the odyssey is gone on the second device";
    LocalGoal* released = held<LocalGoal>(laptop, goal->localId());
    ASSERT_TRUE(released);
    EXPECT_FALSE(released->odysseyId()) << "its member is released there too";
}

} // namespace
