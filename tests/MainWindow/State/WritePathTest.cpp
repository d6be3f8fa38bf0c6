#include "MainWindowStateFixture.h"

#include "Support/StoreFile.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarDropFlow.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/MainWindow/Lists/SeriesRollOver.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"

#include <QCoreApplication>

// Every kind of write a user's action makes, against a store that refuses
// the save: the action says it failed, shows no success (no Undo, no
// success line, nothing reported done), leaves nothing of the change in
// memory or on disk, and, once the store writes again, a retry takes effect
// once.
namespace {

// What one action showed.
struct Shown
{
    bool failure = false;
    bool success = false;
};

class WritePath : public MainWindowStateTest
{
public:
    // For the table's sites.
    using MainWindowStateTest::event;
    using MainWindowStateTest::reminder;
    using MainWindowStateTest::state;
    using MainWindowStateTest::task;
    using UiTest::ui;

    // The in-window toasts posted meanwhile.
    int toasts = 0;
    QMetaObject::Connection toastWatch
        = QObject::connect(&ui.notifications(), &AppNotices::toastRequested, [this] { ++toasts; });

    // The change as stored: read back from a store of its own.
    template <typename Model>
    int storedCount()
    {
        auto count = ui.context().fetchCount<Model>();
        return count.ok() ? count.value() : -1;
    }
};

struct Site
{
    const char* name;
    // Makes what the action works on, saved; answers the action, which runs once per call.
    std::function<std::function<Shown()>(WritePath&)> prepare;
    // The action's effect as the store holds it: before, and after it took effect once.
    std::function<int(WritePath&)> effect;
    int before;
    int after;
};

// Turns the event loop until `done` holds.
void settleUntil(const std::function<bool()>& done)
{
    for (int turn = 0; turn < 200 && !done(); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

LocalTask* storedTask(ModelContext& context, const QString& title)
{
    auto found = context.fetch<LocalTask>(
        { .predicate = Predicate::equal(QStringLiteral("title"), title), .sortBy = {}, .fetchLimit = 1 });
    return found.ok() && !found.value().isEmpty() ? found.value().first() : nullptr;
}

const Site sites[] = {
    { "calendar_drop",
        [](WritePath& t) -> std::function<Shown()> {
            LocalTask* task = t.task(QStringLiteral("Review"));
            task->setStartDate(QDateTime(UiTest::now().date(), QTime(10, 0)));
            task->setTargetDate(QDateTime(UiTest::now().date(), QTime(11, 0)));
            EXPECT_TRUE(t.ui.context().save().ok());
            auto* screen = new CalendarScreenState(t.ui.context(), t.ui.defaults(), &t.ui.context());
            auto informed = std::make_shared<QStringList>();
            CalendarDropFlow::Questions questions {
                [](DraggableCalendarEvent, QDateTime, RescheduleSheetState::Carry)
                    -> QCoro::Task<std::optional<CalendarDropFlow::ConfirmedMove>> {
                    co_return std::nullopt;
                },
                []() -> QCoro::Task<std::optional<CalendarDropFlow::Occurrences>> {
                    co_return CalendarDropFlow::Occurrences::all;
                },
                [](CalendarEventItem, QString) -> QCoro::Task<bool> { co_return true; },
                [informed](QString title, QString) -> QCoro::Task<void> {
                    informed->append(title);
                    co_return;
                }
            };
            auto* flow = new CalendarDropFlow(t.ui.env(), *screen, questions, {}, screen);
            const QUuid id = task->localId();
            return [flow, informed, id] {
                informed->clear();
                const DraggableCalendarEvent payload { QStringLiteral("task"), id, QStringLiteral("Review"),
                    QDateTime(UiTest::now().date(), QTime(10, 0)), false, false, 60, std::nullopt };
                const Written written = runToEnd(flow->drop(payload,
                    QDateTime(UiTest::now().date(), QTime(15, 0)), DraggableCalendarEvent::Origin::Program));
                return Shown { informed->contains(CalendarDropFlow::rescheduleFailedTitle()),
                    written.isSaved() };
            };
        },
        [](WritePath& t) {
            LocalTask* task = storedTask(t.ui.context(), QStringLiteral("Review"));
            return task && task->startDate() ? task->startDate()->toLocalTime().time().hour() : -1;
        },
        10, 15 },
    { "auto_schedule_all",
        [](WritePath& t) -> std::function<Shown()> {
            t.task(QStringLiteral("Taxes"));
            auto* panel = new UnscheduledPanelState(t.ui.context(), t.ui.defaults(), &t.ui.context());
            panel->refresh();
            return [panel] {
                panel->autoScheduleAll();
                settleUntil([panel] { return !panel->isAutoScheduling(); });
                return Shown { !panel->noticeText().isEmpty(), panel->canUndo() || panel->showsSuccess() };
            };
        },
        [](WritePath& t) {
            LocalTask* task = storedTask(t.ui.context(), QStringLiteral("Taxes"));
            return task && task->startDate() ? 1 : 0;
        },
        0, 1 },
    { "unscheduled_row_length",
        [](WritePath& t) -> std::function<Shown()> {
            LocalTask* task = t.task(QStringLiteral("Essay"));
            auto* panel = new UnscheduledPanelState(t.ui.context(), t.ui.defaults(), &t.ui.context());
            panel->refresh();
            const QUuid id = task->localId();
            return [panel, id] {
                for (const UnscheduledItem& item : panel->items())
                    if (item.id() == id)
                        panel->updateDuration(item, 90);
                return Shown { !panel->noticeText().isEmpty(), panel->noticeText().isEmpty() };
            };
        },
        [](WritePath& t) {
            LocalTask* task = storedTask(t.ui.context(), QStringLiteral("Essay"));
            return task ? int(task->targetDurationValue().value_or(0)) : -1;
        },
        0, 90 },
    { "deletion",
        [](WritePath& t) -> std::function<Shown()> {
            LocalReminder* reminder = t.reminder(QStringLiteral("Call"));
            auto deleted = std::make_shared<int>(0);
            QObject::connect(&t.state().deletions(), &Deletions::itemDeleted, [deleted] { ++*deleted; });
            const QUuid id = reminder->localId();
            return [&t, deleted, id] {
                const int toastsBefore = t.toasts;
                *deleted = 0;
                t.state().deletions().deleteConfirmed(ItemKind::reminder, id);
                Ui::settle();
                return Shown { t.toasts > toastsBefore, *deleted > 0 };
            };
        },
        [](WritePath& t) {
            auto found = t.ui.context().fetch<LocalReminder>();
            return found.ok() && found.value().size() == 1 && found.value().first()->deletedAt() ? 1 : 0;
        },
        0, 1 },
    { "past_event_rolls_over",
        [](WritePath& t) -> std::function<Shown()> {
            LocalEvent* event = t.event(QStringLiteral("Standup"));
            event->setStartDate(UiTest::now().addDays(-1));
            event->setTargetDate(UiTest::now().addDays(-1).addSecs(900));
            event->setRepeatsEnabled(true);
            event->setRepeatsCount(1);
            event->setRepeatsPer(QStringLiteral("day"));
            EXPECT_TRUE(t.ui.context().save().ok());
            const QUuid id = event->localId();
            return [&t, id] {
                auto found = t.ui.context().fetchUnique<LocalEvent>(id);
                const auto outcome
                    = SeriesRollOver::completeIfOverdue(t.ui.context(), **found, UiTest::now());
                return Shown { !outcome.completed, outcome.completed };
            };
        },
        [](WritePath& t) { return t.storedCount<LocalEvent>(); }, 1, 2 },
    { "colour_pick",
        [](WritePath& t) -> std::function<Shown()> {
            return [&t] {
                const Written written = setEntityTypeColor(
                    Qt::red, QStringLiteral("Task"), StoreWrite(t.ui.context(), {}, AfterSave::NextSync));
                return Shown { written.isFailed(), written.isSaved() };
            };
        },
        [](WritePath& t) { return t.storedCount<LocalEntityTypeColor>(); }, 0, 1 },
    { "detail_edit",
        [](WritePath& t) -> std::function<Shown()> {
            LocalTask* task = t.task(QStringLiteral("Draft"));
            auto* detail = new DetailState(t.ui.env(), ItemKind::task, task->localId(),
                DetailState::lookupOf<LocalTask>(ItemKind::task), &t.ui.context());
            auto failed = std::make_shared<int>(0);
            QObject::connect(detail, &DetailState::saveFailed, [failed] { ++*failed; });
            return [detail, failed] {
                *failed = 0;
                const bool saved
                    = detail->edit([](DetailItem& item) { item.setTitle(QStringLiteral("Draft two")); });
                return Shown { *failed > 0, saved };
            };
        },
        [](WritePath& t) { return storedTask(t.ui.context(), QStringLiteral("Draft two")) ? 1 : 0; }, 0, 1 },
};

class WriteSites : public WritePath, public testing::WithParamInterface<Site>
{ };

TEST_P(WriteSites, AFailedSaveShowsItselfKeepsNothingAndARetryTakesEffectOnce)
{
    const Site& site = GetParam();
    const std::function<Shown()> act = site.prepare(*this);
    ASSERT_FALSE(ui.context().hasChanges());
    ASSERT_EQ(site.effect(*this), site.before);
    {
        RefusedSaves refused(ui.container().path());
        const Shown shown = act();
        EXPECT_TRUE(shown.failure) << "the failure is shown";
        EXPECT_FALSE(shown.success) << "no success, no Undo";
        EXPECT_FALSE(ui.context().hasChanges()) << "nothing half made stays for a later save";
        EXPECT_EQ(site.effect(*this), site.before);
    }
    // A later save of something else writes nothing of the failed change.
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_EQ(site.effect(*this), site.before);

    const Shown retried = act();
    EXPECT_FALSE(retried.failure);
    EXPECT_TRUE(retried.success);
    EXPECT_EQ(site.effect(*this), site.after) << "the retry takes effect once";
}

// The words name the database's reason, not the statement or table that failed.
TEST_F(WritePath, AFailedSaveIsToldInTheDatabasesOwnWords)
{
    LocalTask* chores = task(QStringLiteral("Chores"));
    ASSERT_TRUE(ui.context().save().ok());
    RefusedSaves refused(ui.container().path());
    const Written written = StoreWrite(ui.context(), QStringLiteral("Test"), AfterSave::NextSync).write([&] {
        chores->setTitle(QStringLiteral("Laundry"));
    });
    EXPECT_EQ(written.message(), "Your change could not be saved: disk full");
    EXPECT_EQ(StoreWrite::failureText(QStringLiteral("no such device")),
        "Your change could not be saved: no such device");
}

// A change that finds it cannot go on (the item went meanwhile) undoes what
// it made so far and is told in its own words; a change that goes on saves.
TEST_F(WritePath, ARefusedChangeLeavesNothingAndIsToldInItsOwnWords)
{
    LocalTask* chores = task(QStringLiteral("Chores"));
    ASSERT_TRUE(ui.context().save().ok());
    const StoreWrite writer(ui.context(), QStringLiteral("Test"), AfterSave::NextSync);
    const Written refused = writer.write([&]() -> Result<void> {
        chores->setTitle(QStringLiteral("Laundry"));
        return Error { QStringLiteral("The basket is gone") };
    });
    EXPECT_TRUE(refused.isFailed());
    EXPECT_EQ(refused.message(), "The basket is gone");
    EXPECT_FALSE(ui.context().hasChanges());
    EXPECT_EQ(chores->title(), "Chores");

    const Written made = writer.write([&]() -> Result<void> {
        chores->setTitle(QStringLiteral("Laundry"));
        return {};
    });
    EXPECT_TRUE(made.isSaved());
    EXPECT_TRUE(storedTask(ui.context(), QStringLiteral("Laundry")));
}

INSTANTIATE_TEST_SUITE_P(Table, WriteSites, testing::ValuesIn(sites),
    [](const testing::TestParamInfo<Site>& info) { return std::string(info.param.name); });

} // namespace
