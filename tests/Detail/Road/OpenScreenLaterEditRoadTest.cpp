#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Detail/Event/EventDetail.h"
#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Detail/Habit/HabitDetail.h"
#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/State/DetailItemOf.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/ItemDetailState.h"
#include "Veyrune/Detail/State/PlanDates.h"
#include "Veyrune/Detail/Task/TaskDetail.h"
#include "Veyrune/MainWindow/State/Creation.h"
#include "Veyrune/MainWindow/State/MainWindowSettings.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Two devices of one account against the local backend: device A sets a date
// on an item's screen and leaves the screen open; device B sets a later one;
// A pulls with its screen still open. The later date is kept everywhere, and
// A's screen shows it instead of writing its own earlier choice back.

namespace {

using Opener = std::function<std::unique_ptr<DetailScreenHost>(AppEnvironment&, QUuid)>;

template <typename Screen>
Opener opener()
{
    return [](AppEnvironment& env, QUuid id) { return std::make_unique<Screen>(env, id); };
}

enum class Which { start, target };

struct DateCase
{
    const char* name;
    ItemKind kind;
    Which which;
    Opener open;
    QString table;
    QString column;
    // The screen's card of that date.
    QString chip;
};

std::optional<QDateTime> dateOf(const DetailItem& item, Which which)
{
    const ItemTimes times = item.times();
    return which == Which::start ? times.startDate : times.targetDate;
}

void pick(PlanDates& dates, Which which, const QDate& day)
{
    if (which == Which::start)
        dates.pickStart(day);
    else
        dates.pickTarget(day);
}

// A state over the item on `device`, as another screen there would hold it.
std::unique_ptr<DetailState> stateOn(UiEnvironment& device, ItemKind kind, const QUuid& id)
{
    return visitFamily(kind, [&](auto family) {
        using Item = typename decltype(family)::Item;
        return std::make_unique<DetailState>(device.env(), kind, id, DetailState::lookupOf<Item>(kind));
    });
}

class OpenScreenLaterEditRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; these devices run alike.
        Clock::reset();
        a.signInNewAccount();
        b.signInAccountOf(a);
        registerSyncDomains(a.registry(), nullptr);
        registerSyncDomains(b.registry(), nullptr);
    }

    static void syncNow(UiEnvironment& device)
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !device.sync().isSyncing(); }));
        runToEnd(device.sync().sync(SyncService::Force::Yes));
        Ui::settle();
    }

    QUuid create(ItemKind kind)
    {
        Creation creation(a.env(), settings, [](ItemKind, PersistentModel&) {});
        QUuid made;
        QObject::connect(&creation, &Creation::created, [&made](ItemKind, const QUuid& id) { made = id; });
        creation.presentSheet(kind);
        creation.entry().title = QStringLiteral("Planned on two devices");
        EXPECT_TRUE(creation.saveSheet().ok());
        Ui::settle();
        return made;
    }

    std::optional<QDateTime> storedOn(UiEnvironment& device, const DateCase& c, const QUuid& id)
    {
        std::unique_ptr<DetailState> state = stateOn(device, c.kind, id);
        DetailItem* item = state->item();
        return item ? dateOf(*item, c.which) : std::nullopt;
    }

    std::optional<QDate> serverDay(const DateCase& c, const QUuid& id)
    {
        auto rows = runToEnd(a.backend().from(c.table).select(c.column).eq(QStringLiteral("id"), id).rows());
        if (!rows.ok() || rows->isEmpty())
            return std::nullopt;
        const QString text = rows->first().toObject().value(c.column).toString();
        const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        return at.isValid() ? std::optional(at.toLocalTime().date()) : std::nullopt;
    }

    UiEnvironment a { QUrl(TestBackend::require().url) };
    UiEnvironment b { QUrl(TestBackend::require().url) };
    MainWindowSettings settings { a.defaults() };
};

} // namespace

TEST_F(OpenScreenLaterEditRoad, ALaterDateFromAnotherDeviceWinsOverAnOpenScreen)
{
    const auto start = [](const char* name, ItemKind kind, Opener open, const char* table) {
        return DateCase { name, kind, Which::start, std::move(open), QString::fromLatin1(table),
            QStringLiteral("start_date"), QStringLiteral("startDateButton") };
    };
    const auto target = [](const char* name, ItemKind kind, Opener open, const char* table,
                            const char* column = "target_date", const char* chip = "targetDateButton") {
        return DateCase { name, kind, Which::target, std::move(open), QString::fromLatin1(table),
            QString::fromLatin1(column), QString::fromLatin1(chip) };
    };
    // A habit keeps no target date.
    const DateCase cases[] = {
        start("goal start", ItemKind::goal, opener<GoalDetail>(), "goals"),
        target("goal target", ItemKind::goal, opener<GoalDetail>(), "goals"),
        start("task start", ItemKind::task, opener<TaskDetail>(), "tasks"),
        target("task target", ItemKind::task, opener<TaskDetail>(), "tasks"),
        start("habit start", ItemKind::habit, opener<HabitDetail>(), "habits"),
        start("event start", ItemKind::event, opener<EventDetail>(), "events"),
        target("event end", ItemKind::event, opener<EventDetail>(), "events"),
        start("appointment start", ItemKind::appointment, opener<AppointmentDetail>(), "appointments"),
        target("appointment end", ItemKind::appointment, opener<AppointmentDetail>(), "appointments"),
        start("odyssey start", ItemKind::odyssey, opener<OdysseyDetail>(), "odysseys"),
        target("odyssey due date", ItemKind::odyssey, opener<OdysseyDetail>(), "odysseys", "due_date",
            "dueDateButton"),
    };
    const QDate today = Clock::now().toLocalTime().date();
    const QDate chosenOnA = today.addDays(20);
    const QDate laterOnB = today.addDays(27);
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid id = create(c.kind);
        ASSERT_FALSE(id.isNull());
        syncNow(a);
        syncNow(b);
        ASSERT_NE(stateOn(b, c.kind, id)->item(), nullptr) << "B holds the item";

        std::unique_ptr<DetailScreenHost> screen = c.open(a.env(), id);
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        pick(screen->itemState().dates(), c.which, chosenOnA);
        Ui::settle();
        ASSERT_EQ(dateOf(*screen->itemState().item(), c.which)->toLocalTime().date(), chosenOnA);
        syncNow(a);
        ASSERT_EQ(serverDay(c, id), chosenOnA);

        {
            std::unique_ptr<DetailState> elsewhere = stateOn(b, c.kind, id);
            PlanDates dates(*elsewhere);
            dates.load();
            pick(dates, c.which, laterOnB);
            Ui::settle();
        }
        syncNow(b);
        ASSERT_EQ(serverDay(c, id), laterOnB);

        // A pulls with its screen open, then syncs again as its next poll would.
        syncNow(a);
        syncNow(a);
        syncNow(b);

        DetailItem* shown = screen->itemState().item();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(dateOf(*shown, c.which)->toLocalTime().date(), laterOnB) << "A keeps B's date";
        EXPECT_EQ(storedOn(b, c, id)->toLocalTime().date(), laterOnB) << "B keeps its date";
        EXPECT_EQ(serverDay(c, id), laterOnB) << "the server keeps B's date";
        GuardedItemDate& guarded = c.which == Which::start ? screen->itemState().dates().start()
                                                           : screen->itemState().dates().target();
        EXPECT_EQ(guarded.draft().value(), dateOf(*shown, c.which)) << "A's draft is B's date";
        auto* chip = Ui::find<QToolButton>(*screen, c.chip);
        EXPECT_TRUE(chip->text().contains(DateSection::dateText(laterOnB))) << chip->text().toStdString();
        EXPECT_TRUE(runToEnd(a.sync().unsentChanges()).isEmpty()) << "A has nothing of its own to send";
    }
}
