#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Detail/Event/EventDetail.h"
#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Detail/Habit/HabitDetail.h"
#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Task/TaskDetail.h"
#include "Veyrune/MainWindow/State/Creation.h"
#include "Veyrune/MainWindow/State/MainWindowSettings.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

#include <functional>
#include <memory>

// A first share, against the local backend: an item made through the
// creation sheet right after a sync (as after signing in, when the sync the
// new item asks for falls inside the throttle) is invited to at once, and
// the invitation reaches the partner.

namespace {

using Opener = std::function<std::unique_ptr<QWidget>(AppEnvironment&, QUuid)>;

template <typename Screen>
Opener opener()
{
    return [](AppEnvironment& env, QUuid id) { return std::make_unique<Screen>(env, id); };
}

class FirstShareRoad : public UiTest
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; this device's runs alike.
        Clock::reset();
        owner.signInNewAccount();
        registerSyncDomains(owner.registry(), nullptr);
        partner.signInNewAccount();
    }

    // Made as the creation sheet makes it, with the sync it asks for.
    QUuid create(ItemKind kind, const QString& title)
    {
        Creation creation(owner.env(), settings, [](ItemKind, PersistentModel&) {});
        QUuid made;
        QObject::connect(&creation, &Creation::created, [&made](ItemKind, const QUuid& id) { made = id; });
        creation.presentSheet(kind);
        creation.entry().title = title;
        EXPECT_TRUE(creation.saveSheet().ok());
        Ui::settle();
        return made;
    }

    QJsonArray invitationsSeenByPartner(const QUuid& itemId)
    {
        auto rows = runToEnd(partner.backend()
                                 .from(QStringLiteral("partner_invites"))
                                 .select(QStringLiteral("item_type,status"))
                                 .eq(QStringLiteral("item_id"), itemId)
                                 .rows());
        EXPECT_TRUE(rows.ok()) << (rows ? "" : rows.error().description().toStdString());
        return rows ? *rows : QJsonArray();
    }

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    UiEnvironment partner { QUrl(TestBackend::require().url) };
    MainWindowSettings settings { owner.defaults() };
};

} // namespace

TEST_F(FirstShareRoad, AnItemMadeAMomentAgoIsSentWithItsFirstInvitation)
{
    const struct
    {
        const char* name;
        ItemKind kind;
        Opener open;
    } kinds[] { { "goal", ItemKind::goal, opener<GoalDetail>() },
        { "task", ItemKind::task, opener<TaskDetail>() }, { "habit", ItemKind::habit, opener<HabitDetail>() },
        { "event", ItemKind::event, opener<EventDetail>() },
        { "odyssey", ItemKind::odyssey, opener<OdysseyDetail>() } };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(Ui::waitUntil([&] { return !owner.sync().isSyncing(); }));
        runToEnd(owner.sync().sync(SyncService::Force::Yes));
        const QUuid id
            = create(kind.kind, QStringLiteral("Shared at once: ") + QString::fromLatin1(kind.name));
        ASSERT_FALSE(id.isNull());
        ASSERT_TRUE(owner.sync().holdsSync()) << "the new item's own sync waits for the throttle";

        std::unique_ptr<QWidget> screen = kind.open(owner.env(), id);
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        Ui::typeInto(*screen, "inviteField", partner.accountEmail());
        Ui::click(*screen, "inviteButton");
        auto* error = Ui::find<QLabel>(*screen, "inviteError");
        ASSERT_TRUE(Ui::waitUntil(
            [&] { return Ui::find(*screen, "inviteSent")->isVisible() || error->isVisible(); }));
        ASSERT_FALSE(error->isVisible()) << error->text().toStdString();

        const QJsonArray seen = invitationsSeenByPartner(id);
        ASSERT_EQ(seen.size(), 1) << "the partner sees the invitation";
        EXPECT_EQ(seen.first().toObject().value("status").toString(), u"pending");
        EXPECT_EQ(seen.first().toObject().value("item_type").toString(), QString::fromLatin1(kind.name));
    }
}
