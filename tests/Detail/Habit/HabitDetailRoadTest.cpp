#include "Detail/Support/PaintedListDriver.h"
#include "HabitFixture.h"

#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Support/NoSpecialDays.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Detail/Habit/HabitDetail.h"
#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/DetailScreens.h"
#include "Veyrune/MainWindow/Sidebar/State/CardContent.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/MainWindowParts.h"
#include "Veyrune/Sync/Domains/Habit/HabitSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/PartnerCalls.h"
#include "Veyrune/Sync/SyncService.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

// The habit screen against the local backend: a quick log reaches the server
// with the next sync, and the habit is shared through the accountability
// card by address or with someone found by name, who pulls it with the
// owner's logs, sees no invitation form of its own and can leave.

namespace {

// A completed log `daysAgo` before the real day, as a tick leaves it.
void tickedOn(UiEnvironment& device, const LocalHabit& habit, const QUuid& userId, int daysAgo)
{
    const QDateTime when = Clock::now().addDays(-daysAgo);
    auto* log = device.context().create<LocalHabitLog>(QUuid::createUuid(), habit.localId(), userId, when);
    log->setCompleted(true);
    log->setCompletedAt(when);
    log->setUpdatedAt(Clock::now());
    log->setPending(true);
}

class HabitDetailRoad : public UiTest
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; this device's runs alike.
        Clock::reset();
        ownerId = owner.signInNewAccount();
        owner.registry().add(std::make_shared<HabitSyncDomain>());
        habit = HabitFixture::bare(owner.context(), QStringLiteral("Stretch"));
        HabitFixture::done(owner.context(), *habit, ownerId, 1);
        ASSERT_TRUE(owner.context().save().ok());
        syncNow(owner);
    }

    static void syncNow(UiEnvironment& device)
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !device.sync().isSyncing(); }));
        runToEnd(device.sync().sync(SyncService::Force::Yes));
    }

    QJsonArray serverLogs()
    {
        auto rows = runToEnd(owner.backend()
                                 .from(QStringLiteral("habit_logs"))
                                 .select(QStringLiteral("*"))
                                 .eq(QStringLiteral("habit_id"), habit->localId())
                                 .rows());
        EXPECT_TRUE(rows.ok());
        return rows ? *rows : QJsonArray();
    }

    HabitDetail& open(UiEnvironment& ui, std::unique_ptr<HabitDetail>& into)
    {
        into = std::make_unique<HabitDetail>(ui.env(), habit->localId());
        into->resize(860, 1400);
        Ui::show(*into);
        Ui::settle();
        return *into;
    }

    // The invitee accepts what waits for it and pulls.
    static void accept(UiEnvironment& invitee)
    {
        const auto pending = runToEnd(invitee.sync().invitations().fetchPendingPartnerInvites());
        ASSERT_TRUE(pending.ok());
        ASSERT_EQ(pending->size(), 1);
        EXPECT_EQ(pending->first().goalTitle, u"Stretch");
        ASSERT_TRUE(
            runToEnd(invitee.sync().invitations().acceptPartnerInvite(pending->first().inviteToken)).ok());
        invitee.registry().add(std::make_shared<HabitSyncDomain>());
        syncNow(invitee);
    }

    static LocalHabit* held(UiEnvironment& device, const QUuid& id)
    {
        auto found = device.context().fetchUnique<LocalHabit>(QVariant::fromValue(id));
        return found ? *found : nullptr;
    }

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    QUuid ownerId;
    LocalHabit* habit = nullptr;
    std::unique_ptr<HabitDetail> screen;
};

TEST_F(HabitDetailRoad, ALogFromTheScreenReachesTheServerWithTheNextSync)
{
    open(owner, screen);
    Ui::click(*screen, "logIt");
    Ui::settle();
    syncNow(owner);
    const QJsonArray logs = serverLogs();
    ASSERT_EQ(logs.size(), 2) << "yesterday's and today's";
    for (const QJsonValue& log : logs) {
        EXPECT_TRUE(log.toObject().value("completed").toBool());
        EXPECT_EQ(QUuid::fromString(log.toObject().value("user_id").toString()), ownerId);
    }
}

// In the main window a Log It shows at once on the page's Progress card and
// in the sidebar row, and after the sync both still say the same.
TEST_F(HabitDetailRoad, TheRowAndTheProgressCardAgreeBeforeAndAfterTheSync)
{
    habit->setTargetValue(3);
    habit->setTargetUnit(QStringLiteral("times"));
    habit->setTargetPer(QStringLiteral("day"));
    habit->setPending(true);
    ASSERT_TRUE(owner.context().save().ok());
    syncNow(owner);

    NoSpecialDays days;
    DetailScreens screens;
    AdminModeManager admin { owner.env().backend, owner.defaults() };
    HolidayPreferencesManager holidays { owner.defaults() };
    ContentView view(owner.env(), days, {}, mainWindowParts(screens, admin, holidays, {}), {});
    view.resize(1100, 900);
    Ui::show(view);
    Ui::settle();
    auto* list = Ui::find<QListView>(view, QStringLiteral("sidebarList"));
    const auto row = [&] {
        const QModelIndexList found
            = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Stretch"));
        return found.isEmpty() ? QModelIndex() : found.first();
    };
    const auto rowSays
        = [&] { return row().data(SidebarListModel::CardRole).value<CardContent>().footNote.label; };
    const auto pageSays = [&](const char* figure) {
        return Ui::find<QLabel>(*view.detailColumn().screenWidget(), QString::fromLatin1(figure))->text();
    };
    ASSERT_TRUE(row().isValid());
    EXPECT_EQ(rowSays(), u"3 times remaining today");
    Ui::click(*list->viewport(), list->visualRect(row()).center());
    Ui::settle();
    ASSERT_TRUE(view.detailColumn().screenWidget());
    EXPECT_EQ(pageSays("remainingInPeriod"), u"3");
    const QString totalBefore = pageSays("totalCompletions");

    Ui::click(*view.detailColumn().screenWidget(), "logIt");
    Ui::settle();
    EXPECT_EQ(pageSays("remainingInPeriod"), u"2");
    EXPECT_EQ(pageSays("totalCompletions"), QString::number(totalBefore.toInt() + 1));
    EXPECT_EQ(rowSays(), u"2 times remaining today");

    syncNow(owner);
    Ui::settle();
    EXPECT_EQ(pageSays("remainingInPeriod"), u"2");
    EXPECT_EQ(pageSays("totalCompletions"), QString::number(totalBefore.toInt() + 1));
    EXPECT_EQ(rowSays(), u"2 times remaining today");
}

// A tick on one computer after a change of the target on the other, in
// either order of their syncs: the tick sends its log only, so the target
// holds everywhere, and each computer counts the streak from the logs of
// both (four ticked days in a row, two here and two there).
TEST_F(HabitDetailRoad, TicksOnTwoComputersKeepTheTargetChangedOnEitherAndCountBoth)
{
    struct Order
    {
        const char* name;
        bool laptopFirst;
    };
    for (const Order order :
        { Order { "the desktop syncs first", false }, Order { "the laptop syncs first", true } }) {
        SCOPED_TRACE(order.name);
        LocalHabit* walk = HabitFixture::bare(owner.context(), QStringLiteral("Walk"));
        tickedOn(owner, *walk, ownerId, 1);
        ASSERT_TRUE(owner.context().save().ok());
        syncNow(owner);
        UiEnvironment laptop { QUrl(TestBackend::require().url) };
        laptop.signInAccountOf(owner);
        laptop.registry().add(std::make_shared<HabitSyncDomain>());
        syncNow(laptop);
        LocalHabit* walkThere = held(laptop, walk->localId());
        ASSERT_NE(walkThere, nullptr);

        tickedOn(owner, *walk, ownerId, 3);
        HabitDetailState desktopScreen(owner.env(), walk->localId());
        ASSERT_TRUE(desktopScreen.editHabit([](LocalHabit& h) { h.setTargetUnit(QStringLiteral("pages")); }));
        const QDateTime changed = walk->updatedAt();
        ASSERT_TRUE(Ui::waitUntil([&] { return Clock::now() > changed; })) << "the tick comes later";
        tickedOn(laptop, *walkThere, ownerId, 2);
        HabitDetailState laptopScreen(laptop.env(), walk->localId());
        ASSERT_TRUE(laptopScreen.quickLog().logIt());

        UiEnvironment& first = order.laptopFirst ? laptop : owner;
        UiEnvironment& second = order.laptopFirst ? owner : laptop;
        syncNow(first);
        syncNow(second);
        syncNow(first);
        for (UiEnvironment* device : { &owner, &laptop }) {
            SCOPED_TRACE(device == &owner ? "on the desktop" : "on the laptop");
            const LocalHabit* copy = held(*device, walk->localId());
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->targetUnit(), u"pages") << "the tick kept the target";
            EXPECT_EQ(copy->currentStreak(), 4) << "both computers' ticks count";
            EXPECT_EQ(copy->longestStreak(), 4);
            EXPECT_EQ(copy->totalCompletions(), 4);
        }
        EXPECT_EQ(laptopScreen.tracking().currentStreak, 4) << "the open screen shows the recount";
        EXPECT_EQ(laptopScreen.progress().counts.current, 4);
        auto row = runToEnd(owner.backend()
                                .from(QStringLiteral("habits"))
                                .select(QStringLiteral("target_unit"))
                                .eq(QStringLiteral("id"), walk->localId())
                                .rows());
        ASSERT_TRUE(row.ok());
        ASSERT_EQ(row->size(), 1);
        EXPECT_EQ(row->first().toObject().value("target_unit").toString(), u"pages");
    }
}

TEST_F(HabitDetailRoad, AHabitIsSharedByAddressPulledWithItsLogsAndLeft)
{
    UiEnvironment partner { QUrl(TestBackend::require().url) };
    partner.signInNewAccount();
    open(owner, screen);
    EXPECT_TRUE(Ui::find(*screen, "inviteField")->isVisible()) << "the owner invites";
    Ui::typeInto(*screen, "inviteField", partner.accountEmail().toUpper());
    Ui::click(*screen, "inviteButton");
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find(*screen, "inviteSent")->isVisible(); }));
    accept(partner);

    auto* copy = held(partner, habit->localId());
    ASSERT_NE(copy, nullptr) << "the habit arrived";
    EXPECT_EQ(copy->partnerRole(), u"participant") << "a participant unless the owner chose otherwise";
    auto logs = partner.context().fetch<LocalHabitLog>();
    ASSERT_TRUE(logs.ok());
    ASSERT_EQ(logs->size(), 1) << "the owner's log came along";

    open(owner, screen);
    ASSERT_TRUE(Ui::waitUntil([&] {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList"))
            .contains(partner.accountEmail());
    })) << "the partner shows once accepted";

    std::unique_ptr<HabitDetail> mine;
    open(partner, mine);
    const QString name = partner.accountEmail();
    const QString leave = QStringLiteral("Leave ") + name;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return PaintedListDriver::rowNames(*mine, QStringLiteral("partnerList")).contains(name); }));
    EXPECT_FALSE(Ui::find(*mine, "inviteField")->isVisible()) << "only the owner invites";
    EXPECT_FALSE(Ui::find(*mine, "assignTeam")->isVisible()) << "only the owner hands it to a team";
    EXPECT_TRUE(PaintedListDriver::partNames(*mine, QStringLiteral("partnerList"), name).contains(leave));
    PaintedListDriver::click(*mine, QStringLiteral("partnerList"), name, leave);
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto left = runToEnd(owner.sync().partners().fetchPartners<ItemKind::habit>(habit->localId()));
        return left.ok() && left->isEmpty();
    }));
    mine.reset();
    syncNow(partner);
    EXPECT_FALSE(held(partner, habit->localId())) << "the habit left the partner's device";
}

TEST_F(HabitDetailRoad, SomeoneFoundByNameIsInvitedByAccount)
{
    UiEnvironment found { QUrl(TestBackend::require().url) };
    const QUuid foundId = found.signInNewAccount();
    const QString name = QStringLiteral("Wren ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const auto named = runToEnd(found.backend()
                                    .from(QStringLiteral("profiles"))
                                    .update(QJsonObject { { "display_name", name } })
                                    .eq(QStringLiteral("id"), foundId)
                                    .select(QStringLiteral("id"))
                                    .rows());
    ASSERT_TRUE(named.ok() && named->size() == 1);
    open(owner, screen);
    Ui::typeInto(*screen, "inviteField", name);
    Ui::click(*screen, "inviteSearchButton");
    QPushButton* result = nullptr;
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto buttons = screen->window()->findChildren<QPushButton*>();
        for (QPushButton* button : buttons)
            if (button->objectName().startsWith(u"found_"))
                result = button;
        return result != nullptr;
    }));
    result->click();
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find<QLineEdit>(*screen, "inviteField")->text().isEmpty(); }));
    EXPECT_FALSE(Ui::find(*screen, "inviteError")->isVisible());
    accept(found);
    EXPECT_TRUE(held(found, habit->localId()));
}

} // namespace
