#include "ItemSyncTestSupport.h"

#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Engine/SyncPull.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

// Two devices of one account against the real backend: a row removed on A
// while it did not sync, and changed on B. The later of the removal and the
// change wins on the server and on both devices, whichever device syncs first
// and whether or not B restarts before it syncs: for every table the program
// syncs, as its own list of synced tables names them.
namespace {

// A device with every synced domain, as the program registers them.
class RoadDevice : public TestDevice
{
public:
    RoadDevice() { registerSyncDomains(registry(), nullptr); }

    // Every domain's push and no pull, as a sync sends its changes after it
    // has read the server's: what another device stored in between is not
    // known here when the push goes.
    void pushOnly(const QUuid& userId)
    {
        SyncContext context = cycle(userId);
        for (const std::shared_ptr<SyncDomain>& domain : registry().domains()) {
            const BackendResult<void> pushed = runToEnd(domain->push(context));
            ASSERT_TRUE(pushed.ok()) << pushed.error().description().toStdString();
        }
        save();
    }

    // Every domain's pull and no push: a sync cut off once it read the server's.
    void pullOnly(const QUuid& userId)
    {
        SyncContext context = cycle(userId);
        SyncPull pull(context, registry());
        const BackendResult<void> pulled = runToEnd(pull.run());
        ASSERT_TRUE(pulled.ok()) << pulled.error().description().toStdString();
        save();
    }
};

// One kind of row: how A makes it (with its parent), how a device shows its
// text (none when the row is gone), how B changes that text, how A removes
// the row as the program does, the server's table and text column, and the
// column the server finds the row by.
struct RemovedKind
{
    const char* name;
    QString table;
    QString column;
    std::function<void(RoadDevice&, const QUuid& id, const QUuid& parentId, const QUuid& userId)> make;
    std::function<std::optional<QString>(RoadDevice&, const QUuid& id)> shown;
    std::function<void(RoadDevice&, const QUuid& id, const QString& text)> change;
    std::function<void(RoadDevice&, const QUuid& id)> remove;
    QString idColumn = QStringLiteral("id");
    // Whether a change made after the row's removal on the server brings it
    // back under its own id; an attendee comes back under a new one, as
    // RemovedAttendeeRoadTest follows.
    bool backUnderItsId = true;
};

// The row removed outright, as a list's delete button does.
template <typename Model>
void removeOutright(RoadDevice& device, const QUuid& id)
{
    Model* row = device.find<Model>(id);
    ASSERT_NE(row, nullptr);
    device.context().remove(row);
}

// The change a screen makes: the text, stamped now and pending.
template <typename Model, typename Text>
void changeText(RoadDevice& device, const QUuid& id, void (Model::*setText)(Text), const QString& text)
{
    Model* row = device.find<Model>(id);
    ASSERT_NE(row, nullptr);
    (row->*setText)(text);
    row->setUpdatedAt(Clock::now());
    row->setPending(true);
}

// The item marked deleted and kept until the server has it, as the
// program's delete does.
template <typename Model>
void markDeleted(RoadDevice& device, const QUuid& id)
{
    Model* row = device.find<Model>(id);
    ASSERT_NE(row, nullptr);
    row->setDeletedAt(Clock::now());
    row->setUpdatedAt(Clock::now());
    row->setPending(true);
}

// The text `read` gives of a row not marked deleted; none otherwise.
template <typename Model, typename Read>
std::optional<QString> liveText(RoadDevice& device, const QUuid& id, Read read)
{
    const Model* row = device.find<Model>(id);
    return row && !row->deletedAt() ? std::optional<QString>(read(*row)) : std::nullopt;
}

template <typename Model>
std::optional<QString> liveTitle(RoadDevice& device, const QUuid& id)
{
    return liveText<Model>(device, id, [](const Model& row) { return row.title(); });
}

template <typename Model>
std::optional<QString> liveNote(RoadDevice& device, const QUuid& id)
{
    return liveText<Model>(device, id, [](const Model& row) { return row.text(); });
}

template <typename Model>
void changeTitle(RoadDevice& device, const QUuid& id, const QString& text)
{
    Model* row = device.find<Model>(id);
    ASSERT_NE(row, nullptr);
    row->setTitle(text);
    row->setUpdatedAt(Clock::now());
    row->setPending(true);
}

template <typename Model>
void changeNote(RoadDevice& device, const QUuid& id, const QString& text)
{
    Model* row = device.find<Model>(id);
    ASSERT_NE(row, nullptr);
    row->setText(text);
    row->setUpdatedAt(Clock::now());
    row->setPending(true);
}

// An item kept as deleted until the server has it, as the lists' delete
// does, with the title its screen edits.
template <typename Model>
RemovedKind markedItem(const char* name, QString table,
    std::function<void(RoadDevice&, const QUuid& id, const QUuid& parentId, const QUuid& userId)> make)
{
    return { name, std::move(table), QStringLiteral("title"), std::move(make), &liveTitle<Model>,
        &changeTitle<Model>, &markDeleted<Model> };
}

// A note of an item, deleted as the notes thread does.
template <typename Model>
RemovedKind markedNote(const char* name, QString table,
    std::function<void(RoadDevice&, const QUuid& id, const QUuid& parentId, const QUuid& userId)> make)
{
    return { name, std::move(table), QStringLiteral("text"), std::move(make), &liveNote<Model>,
        &changeNote<Model>, &markDeleted<Model> };
}

void makeGoal(RoadDevice& device, const QUuid& goalId)
{
    device.context().insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Run"), std::nullopt));
}

// A goal's tag or category link, found by the tag or category it names
// (each case has one goal); its text is the goal's id, as the server's
// "goal_id" reads.
template <typename Link>
Link* linkOf(RoadDevice& device, const QUuid& targetId)
{
    for (Link* link : device.context().fetch<Link>().value()) {
        if (link->targetId() == targetId)
            return link;
    }
    return nullptr;
}

template <typename Link>
std::optional<QString> linkShown(RoadDevice& device, const QUuid& targetId)
{
    const Link* link = linkOf<Link>(device, targetId);
    return link ? std::optional(link->parentId().toString(QUuid::WithoutBraces)) : std::nullopt;
}

// A link has no text to change: taken off and put on again, it is made anew.
template <typename Link>
void makeLinkAgain(RoadDevice& device, const QUuid& targetId)
{
    Link* link = linkOf<Link>(device, targetId);
    ASSERT_NE(link, nullptr);
    const QUuid goalId = link->parentId();
    device.context().remove(link);
    device.save();
    device.context().insert(std::make_unique<Link>(goalId, targetId, Clock::now()));
}

template <typename Link>
void takeLinkOff(RoadDevice& device, const QUuid& targetId)
{
    Link* link = linkOf<Link>(device, targetId);
    ASSERT_NE(link, nullptr);
    device.context().remove(link);
}

const std::vector<RemovedKind>& removedKinds()
{
    static const std::vector<RemovedKind> kinds {
        { "goal step", QStringLiteral("goal_steps"), QStringLiteral("title"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                makeGoal(device, parentId);
                device.context().insert(std::make_unique<LocalStep>(id, parentId, QStringLiteral("Dig"), 1));
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalStep* step = device.find<LocalStep>(id);
                return step ? std::optional(step->title()) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString& text) {
                changeText(device, id, &LocalStep::setTitle, text);
            },
            &removeOutright<LocalStep> },
        { "task step", QStringLiteral("task_steps"), QStringLiteral("title"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                device.context().insert(
                    std::make_unique<LocalTask>(parentId, QStringLiteral("Move"), std::nullopt));
                device.context().insert(
                    std::make_unique<LocalTaskStep>(id, parentId, QStringLiteral("Pack"), 1));
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalTaskStep* step = device.find<LocalTaskStep>(id);
                return step ? std::optional(step->title()) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString& text) {
                changeText(device, id, &LocalTaskStep::setTitle, text);
            },
            &removeOutright<LocalTaskStep> },
        { "habit day", QStringLiteral("habit_logs"), QStringLiteral("notes"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid& userId) {
                device.context().insert(std::make_unique<LocalHabit>(
                    parentId, QStringLiteral("Walk"), std::nullopt, HabitType::positive));
                auto* day = device.context().insert(
                    std::make_unique<LocalHabitLog>(id, parentId, userId, QDateTime::currentDateTimeUtc()));
                day->setValue(1);
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalHabitLog* day = device.find<LocalHabitLog>(id);
                return day ? std::optional(day->notes().value_or(QString())) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString& text) {
                changeText(device, id, &LocalHabitLog::setNotes, text);
            },
            &removeOutright<LocalHabitLog> },
        { "attendee", QStringLiteral("event_attendees"), QStringLiteral("note"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                device.context().insert(std::make_unique<LocalEvent>(parentId, QStringLiteral("Planning"),
                    std::nullopt, QStringLiteral("Room 2"), std::nullopt));
                device.context().insert(
                    std::make_unique<LocalEventAttendee>(id, parentId, std::nullopt, QStringLiteral("Guest"),
                        QStringLiteral("guest@example.test"), std::nullopt, std::nullopt, std::nullopt));
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalEventAttendee* guest = device.find<LocalEventAttendee>(id);
                return guest ? std::optional(guest->note().value_or(QString())) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString& text) {
                changeText(device, id, &LocalEventAttendee::setNote, text);
            },
            &removeOutright<LocalEventAttendee>, QStringLiteral("id"), false },
        { "goal note", QStringLiteral("goal_notes"), QStringLiteral("text"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid& userId) {
                makeGoal(device, parentId);
                device.context().insert(std::make_unique<LocalNote>(id, QStringLiteral("Slow start"),
                    parentId, userId, QStringLiteral("Me"), std::nullopt, std::nullopt));
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalNote* note = device.find<LocalNote>(id);
                return note ? std::optional(note->text()) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString& text) {
                changeText(device, id, &LocalNote::setText, text);
            },
            &removeOutright<LocalNote> },
        { "category", QStringLiteral("categories"), QStringLiteral("name"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) {
                device.context().insert(
                    std::make_unique<LocalCategory>(id, QStringLiteral("Home"), std::nullopt, Clock::now()));
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalCategory* category = device.find<LocalCategory>(id);
                return category ? std::optional(category->name()) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString& text) {
                LocalCategory* category = device.find<LocalCategory>(id);
                ASSERT_NE(category, nullptr);
                category->setName(text);
                category->setUpdatedAt(Clock::now());
            },
            &removeOutright<LocalCategory> },
        { "tag", QStringLiteral("tags"), QStringLiteral("name"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid& userId) {
                device.context().insert(std::make_unique<LocalTag>(
                    id, QStringLiteral("Outdoors"), std::nullopt, userId, Clock::now()));
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalTag* tag = device.find<LocalTag>(id);
                return tag ? std::optional(tag->name()) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString& text) {
                LocalTag* tag = device.find<LocalTag>(id);
                ASSERT_NE(tag, nullptr);
                tag->setName(text);
                tag->setUpdatedAt(Clock::now());
            },
            &removeOutright<LocalTag> },
        { "goal tag", QStringLiteral("goal_tags"), QStringLiteral("goal_id"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid& userId) {
                makeGoal(device, parentId);
                device.context().insert(std::make_unique<LocalTag>(
                    id, QStringLiteral("Outdoors"), std::nullopt, userId, Clock::now()));
                device.context().insert(std::make_unique<LocalGoalTag>(parentId, id, Clock::now()));
            },
            &linkShown<LocalGoalTag>,
            [](RoadDevice& device, const QUuid& id, const QString&) {
                makeLinkAgain<LocalGoalTag>(device, id);
            },
            &takeLinkOff<LocalGoalTag>, QStringLiteral("tag_id") },
        { "goal category", QStringLiteral("goal_categories"), QStringLiteral("goal_id"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                makeGoal(device, parentId);
                device.context().insert(
                    std::make_unique<LocalCategory>(id, QStringLiteral("Home"), std::nullopt, Clock::now()));
                device.context().insert(std::make_unique<LocalGoalCategory>(parentId, id, Clock::now()));
            },
            &linkShown<LocalGoalCategory>,
            [](RoadDevice& device, const QUuid& id, const QString&) {
                makeLinkAgain<LocalGoalCategory>(device, id);
            },
            &takeLinkOff<LocalGoalCategory>, QStringLiteral("category_id") },
        { "colour of a kind", QStringLiteral("entity_type_colors"), QStringLiteral("color_hex"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) {
                auto* colour = device.context().insert(std::make_unique<LocalEntityTypeColor>(
                    QStringLiteral("goal"), QStringLiteral("#FF0000")));
                colour->setLocalId(id);
                colour->setUpdatedAt(Clock::now());
                colour->setPending(true);
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalEntityTypeColor* colour = device.find<LocalEntityTypeColor>(id);
                return colour ? std::optional(colour->colorHex()) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString&) {
                LocalEntityTypeColor* colour = device.find<LocalEntityTypeColor>(id);
                ASSERT_NE(colour, nullptr);
                colour->setColorHex(QStringLiteral("#00AA00"));
                colour->setUpdatedAt(Clock::now());
                colour->setPending(true);
            },
            &removeOutright<LocalEntityTypeColor> },
        { "timeline settings", QStringLiteral("timeline_settings"), QStringLiteral("position"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid& userId) {
                auto* settings = device.context().insert(std::make_unique<LocalTimelineSettings>(userId));
                settings->setLocalId(id);
                settings->setUpdatedAt(Clock::now());
                settings->setPending(true);
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalTimelineSettings* settings = device.find<LocalTimelineSettings>(id);
                return settings ? std::optional(settings->position()) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString&) {
                LocalTimelineSettings* settings = device.find<LocalTimelineSettings>(id);
                ASSERT_NE(settings, nullptr);
                settings->setPosition(
                    settings->position() == u"top" ? QStringLiteral("bottom") : QStringLiteral("top"));
                settings->setUpdatedAt(Clock::now());
                settings->setPending(true);
            },
            &removeOutright<LocalTimelineSettings> },
        markedItem<LocalTask>("task", QStringLiteral("tasks"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) {
                device.context().insert(
                    std::make_unique<LocalTask>(id, QStringLiteral("Move"), std::nullopt));
            }),
        markedItem<LocalHabit>("habit", QStringLiteral("habits"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) {
                device.context().insert(std::make_unique<LocalHabit>(
                    id, QStringLiteral("Walk"), std::nullopt, HabitType::positive));
            }),
        markedItem<LocalGoal>("goal", QStringLiteral("goals"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) { makeGoal(device, id); }),
        markedItem<LocalEvent>("event", QStringLiteral("events"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) {
                device.context().insert(std::make_unique<LocalEvent>(
                    id, QStringLiteral("Planning"), std::nullopt, QStringLiteral("Room 2"), std::nullopt));
            }),
        markedItem<LocalAppointment>("appointment", QStringLiteral("appointments"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) {
                device.context().insert(std::make_unique<LocalAppointment>(
                    id, QStringLiteral("Dentist"), std::nullopt, QStringLiteral("Main St 4"), std::nullopt));
            }),
        markedItem<LocalReminder>("reminder", QStringLiteral("reminders"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) {
                device.context().insert(std::make_unique<LocalReminder>(id, QStringLiteral("Call Sam"),
                    QDateTime::currentDateTimeUtc().addDays(2), std::nullopt, std::nullopt));
            }),
        markedItem<LocalEventStep>("event step", QStringLiteral("event_steps"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                device.context().insert(std::make_unique<LocalEvent>(parentId, QStringLiteral("Planning"),
                    std::nullopt, QStringLiteral("Room 2"), std::nullopt));
                device.context().insert(
                    std::make_unique<LocalEventStep>(id, parentId, QStringLiteral("Book room"), 1));
            }),
        markedItem<LocalAppointmentStep>("appointment step", QStringLiteral("appointment_steps"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                device.context().insert(std::make_unique<LocalAppointment>(parentId,
                    QStringLiteral("Dentist"), std::nullopt, QStringLiteral("Main St 4"), std::nullopt));
                device.context().insert(
                    std::make_unique<LocalAppointmentStep>(id, parentId, QStringLiteral("Bring card"), 1));
            }),
        markedItem<LocalOdyssey>("odyssey", QStringLiteral("odysseys"),
            [](RoadDevice& device, const QUuid& id, const QUuid&, const QUuid&) {
                device.context().insert(
                    std::make_unique<LocalOdyssey>(id, QStringLiteral("Alps"), std::nullopt));
            }),
        // A membership's place is what its screen changes; its removal is
        // the goal's leaving the odyssey.
        { "odyssey membership", QStringLiteral("odyssey_items"), QStringLiteral("order_index"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                makeGoal(device, parentId);
                const QUuid odysseyId = QUuid::createUuidV5(parentId, QStringLiteral("odyssey"));
                device.context().insert(
                    std::make_unique<LocalOdyssey>(odysseyId, QStringLiteral("Alps"), std::nullopt));
                auto* item = device.context().insert(
                    std::make_unique<LocalOdysseyItem>(id, odysseyId, parentId, QStringLiteral("goal"), 1));
                item->setUpdatedAt(Clock::now());
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalOdysseyItem* item = device.find<LocalOdysseyItem>(id);
                return item ? std::optional(QString::number(item->orderIndex().value_or(0))) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString&) {
                LocalOdysseyItem* item = device.find<LocalOdysseyItem>(id);
                ASSERT_NE(item, nullptr);
                item->setOrderIndex(item->orderIndex().value_or(0) + 1);
                item->setUpdatedAt(Clock::now());
                item->setPending(true);
            },
            &removeOutright<LocalOdysseyItem> },
        // A block's start is what the timeline moves.
        { "time block", QStringLiteral("time_blocks"), QStringLiteral("start_date"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                makeGoal(device, parentId);
                const QDateTime start(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc());
                device.context().insert(std::make_unique<LocalTimeBlock>(id, parentId, QStringLiteral("goal"),
                    start, start.addSecs(3600), 1, 1, Clock::now(), true));
            },
            [](RoadDevice& device, const QUuid& id) -> std::optional<QString> {
                const LocalTimeBlock* block = device.find<LocalTimeBlock>(id);
                return block ? std::optional(block->startDate().toUTC().toString(Qt::ISODate)) : std::nullopt;
            },
            [](RoadDevice& device, const QUuid& id, const QString&) {
                LocalTimeBlock* block = device.find<LocalTimeBlock>(id);
                ASSERT_NE(block, nullptr);
                block->setStartDate(block->startDate().addSecs(3600));
                block->setEndDate(block->endDate().addSecs(3600));
                block->setUpdatedAt(Clock::now());
                block->setPending(true);
            },
            &removeOutright<LocalTimeBlock> },
        markedNote<LocalTaskNote>("task note", QStringLiteral("task_notes"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                device.context().insert(
                    std::make_unique<LocalTask>(parentId, QStringLiteral("Move"), std::nullopt));
                device.context().insert(std::make_unique<LocalTaskNote>(id, QStringLiteral("Boxes first"),
                    parentId, std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
            }),
        markedNote<LocalHabitNote>("habit note", QStringLiteral("habit_notes"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                device.context().insert(std::make_unique<LocalHabit>(
                    parentId, QStringLiteral("Walk"), std::nullopt, HabitType::positive));
                device.context().insert(std::make_unique<LocalHabitNote>(id, QStringLiteral("Rain today"),
                    parentId, std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
            }),
        markedNote<LocalEventNote>("event note", QStringLiteral("event_notes"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                device.context().insert(std::make_unique<LocalEvent>(parentId, QStringLiteral("Planning"),
                    std::nullopt, QStringLiteral("Room 2"), std::nullopt));
                device.context().insert(std::make_unique<LocalEventNote>(id, QStringLiteral("Bring slides"),
                    false, parentId, std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
            }),
        markedNote<LocalOdysseyNote>("odyssey note", QStringLiteral("odyssey_notes"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                device.context().insert(
                    std::make_unique<LocalOdyssey>(parentId, QStringLiteral("Alps"), std::nullopt));
                device.context().insert(std::make_unique<LocalOdysseyNote>(id, QStringLiteral("Pack light"),
                    parentId, std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
            }),
        markedNote<LocalNote>("goal note marked deleted", QStringLiteral("goal_notes"),
            [](RoadDevice& device, const QUuid& id, const QUuid& parentId, const QUuid&) {
                makeGoal(device, parentId);
                device.context().insert(std::make_unique<LocalNote>(id, QStringLiteral("Slow start"),
                    parentId, std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
            }),
    };
    return kinds;
}

class RemovalTimeRoadTest : public ::testing::TestWithParam<std::size_t>
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
    }
    void TearDown() override { Clock::reset(); }

    const RemovedKind& kind = removedKinds().at(GetParam());

    // The kind's row, made on A two hours ago, on both devices.
    void share()
    {
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(-7200));
        kind.make(a, rowId, parentId, account.userId);
        Clock::reset();
        a.save();
        a.syncNow();
        b.syncNow();
        ASSERT_TRUE(kind.shown(b, rowId).has_value()) << "B holds the row";
    }

    // What `act` does on `device` at `secondsAgo`, saved and not synced.
    void at(qint64 secondsAgo, RoadDevice& device, const std::function<void()>& act)
    {
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(-secondsAgo));
        act();
        device.save();
        Clock::reset();
    }

    // The row's text on the server; none when the server removed the row.
    std::optional<QString> onServer()
    {
        const QJsonObject row = serverRow();
        if (row.isEmpty() || row.value(u"deleted_at").isString())
            return std::nullopt;
        // A number or a time as the devices show it.
        const QJsonValue value = row.value(kind.column);
        if (value.isDouble())
            return QString::number(value.toInteger());
        const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        return time.isValid() ? time.toUTC().toString(Qt::ISODate) : value.toString();
    }

    QJsonObject serverRow()
    {
        auto rows = runToEnd(
            a.client().from(kind.table).select(QStringLiteral("*")).eq(kind.idColumn, rowId).rows());
        return rows.ok() && !rows->isEmpty() ? rows->first().toObject() : QJsonObject {};
    }

    // B's change, at `secondsAgo`: what B shows of the row after it.
    std::optional<QString> changeOnB(qint64 secondsAgo)
    {
        at(secondsAgo, b, [&] { kind.change(b, rowId, QStringLiteral("Changed on B")); });
        const std::optional<QString> changed = kind.shown(b, rowId);
        EXPECT_TRUE(changed.has_value()) << "B holds its change";
        return changed;
    }

    void expectEverywhere(const std::optional<QString>& text)
    {
        EXPECT_EQ(onServer(), text) << "on the server";
        for (RoadDevice* device : { &a, &b }) {
            SCOPED_TRACE(device == &a ? "A" : "B");
            EXPECT_EQ(kind.shown(*device, rowId), text);
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty());
        }
    }

    const TestAccount account = TestAccount::create();
    RoadDevice a;
    RoadDevice b;
    const QUuid rowId = QUuid::createUuid();
    const QUuid parentId = QUuid::createUuid();
};

TEST_P(RemovalTimeRoadTest, AnOfflineRemovalGivesWayToALaterChangeSyncedFirst)
{
    share();
    at(600, a, [&] { kind.remove(a, rowId); });
    const std::optional<QString> changed = changeOnB(60);
    b.syncNow();
    a.syncNow();
    b.syncNow();
    expectEverywhere(changed);
}

TEST_P(RemovalTimeRoadTest, AnOfflineRemovalSentBeforeItsDeviceReadTheLaterChangeGivesWayOnTheServer)
{
    share();
    at(600, a, [&] { kind.remove(a, rowId); });
    const std::optional<QString> changed = changeOnB(60);
    b.syncNow();
    a.pushOnly(account.userId);
    EXPECT_EQ(onServer(), changed) << "the server keeps the later change";
    a.syncNow();
    expectEverywhere(changed);
}

TEST_P(RemovalTimeRoadTest, ARemovalMadeAfterTheChangeStillRemoves)
{
    share();
    changeOnB(600);
    b.syncNow();
    at(60, a, [&] { kind.remove(a, rowId); });
    a.syncNow();
    b.syncNow();
    expectEverywhere(std::nullopt);
}

TEST_P(RemovalTimeRoadTest, APullBeforeTheRemovalIsSentKeepsTheRowRemovedUnlessChangedAfter)
{
    share();
    changeOnB(600);
    b.syncNow();
    at(60, a, [&] { kind.remove(a, rowId); });
    a.pullOnly(account.userId);
    EXPECT_EQ(kind.shown(a, rowId), std::nullopt) << "an earlier change does not bring the row back";
    EXPECT_FALSE(runToEnd(a.service().unsentChanges()).isEmpty()) << "the removal is still to be sent";
    a.syncNow();
    b.syncNow();
    expectEverywhere(std::nullopt);
}

TEST_P(RemovalTimeRoadTest, APullBeforeTheRemovalIsSentBringsBackARowChangedAfter)
{
    share();
    at(600, a, [&] { kind.remove(a, rowId); });
    const std::optional<QString> changed = changeOnB(60);
    b.syncNow();
    a.pullOnly(account.userId);
    EXPECT_EQ(kind.shown(a, rowId), changed);
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty()) << "nothing is left to remove it";
}

// A sent first: B's next pull meets the older removal, keeps its change,
// and its push brings the row back on the server and then on A.
TEST_P(RemovalTimeRoadTest, ARemovalSentFirstGivesWayToALaterChangeOnTheOtherDevice)
{
    if (!kind.backUnderItsId)
        GTEST_SKIP() << "comes back under an id of its own";
    share();
    at(600, a, [&] { kind.remove(a, rowId); });
    const std::optional<QString> changed = changeOnB(60);
    a.syncNow();
    b.syncNow();
    EXPECT_EQ(onServer(), changed) << "B's change brought the row back";
    a.syncNow();
    expectEverywhere(changed);
}

// The same with B closed and opened again between its change and its sync:
// what keeps the change is in the store, not in memory.
TEST_P(RemovalTimeRoadTest, ARemovalSentFirstGivesWayToALaterChangeAcrossARestart)
{
    if (!kind.backUnderItsId)
        GTEST_SKIP() << "comes back under an id of its own";
    share();
    at(600, a, [&] { kind.remove(a, rowId); });
    const std::optional<QString> changed = changeOnB(60);
    a.syncNow();
    b.reopenStore();
    b.syncNow();
    a.syncNow();
    expectEverywhere(changed);
}

// A removal later than B's change still removes, when it is sent first.
TEST_P(RemovalTimeRoadTest, ARemovalSentFirstAndMadeAfterTheChangeRemoves)
{
    share();
    changeOnB(600);
    at(60, a, [&] { kind.remove(a, rowId); });
    a.syncNow();
    b.syncNow();
    a.syncNow();
    expectEverywhere(std::nullopt);
}

// The tables the program syncs, as its own registry lists them.
const SyncedTables& programTables()
{
    static const SyncedTables tables = [] {
        SyncRegistry registry;
        registerSyncDomains(registry, nullptr);
        return registry.syncedTables();
    }();
    return tables;
}

// Tables of the program's list whose removal and later change the table
// above does not drive, each with where its road is held or why it has none.
// A table removed outright, which no later change revives, has none.
const std::map<QString, const char*>& roadsElsewhere()
{
    static const std::map<QString, const char*> tables {
        { QStringLiteral("timer_sessions"), "a session is only ever ended, never removed by a user" },
        { QStringLiteral("goal_notifications"), "a goal's notification settings leave only with their goal" },
        { QStringLiteral("task_notifications"), "a task's notification settings leave only with their task" },
        { QStringLiteral("reminder_notifications"),
            "a reminder's notification settings leave only with their reminder" },
        { QStringLiteral("participant_progress"), "a partner's progress leaves only with its goal or step" },
        { QStringLiteral("participant_settings"), "a partner's settings leave only with its goal" },
        { QStringLiteral("participant_habit_settings"), "a partner's settings leave only with its habit" },
        { QStringLiteral("habit_apps"),
            "an application link is replaced, never edited: HabitSyncTest, HabitApplyRulesTest" },
        { QStringLiteral("goal_apps"),
            "an application link is replaced, never edited: HabitSyncTest, HabitApplyRulesTest" },
        { QStringLiteral("appointment_attendees"),
            "the dated items' one template: the event attendee's road holds it, RemovedAttendeeRoadTest "
            "too" },
        { QStringLiteral("appointment_notes"),
            "the dated items' one template: the event note's road holds it" },
        { QStringLiteral("note_attachments"),
            "a file is replaced, never edited, and leaves with its note: NoteAttachmentApplyTest" },
        { QStringLiteral("unavailable_blocks"),
            "one settings entry merged item by item: UnavailableBlockRoadTest" },
    };
    return tables;
}

// The cases of the table above for the program's tables, in the order of its list.
std::vector<std::size_t> roadsOfTheProgramsTables()
{
    std::vector<std::size_t> roads;
    for (const SyncedTable& table : programTables()) {
        for (std::size_t kind = 0; kind < removedKinds().size(); ++kind) {
            if (removedKinds()[kind].table == table.name)
                roads.push_back(kind);
        }
    }
    return roads;
}

// A table the program starts to sync meets the road above by itself: this
// fails until the table has its case, or says where its road is held.
TEST(RemovalTimeRoadTable, EverySyncedTableHasItsRoad)
{
    ASSERT_FALSE(programTables().isEmpty());
    QStringList withoutRoad;
    for (const SyncedTable& table : programTables()) {
        if (!table.revivedByLaterChange())
            continue;
        const bool driven = std::ranges::any_of(
            removedKinds(), [&table](const RemovedKind& kind) { return kind.table == table.name; });
        if (driven == roadsElsewhere().contains(table.name))
            withoutRoad.append(table.name);
    }
    EXPECT_EQ(withoutRoad, QStringList())
        << "a case in removedKinds() or a line in roadsElsewhere(), not both";
    for (const RemovedKind& kind : removedKinds()) {
        EXPECT_TRUE(std::ranges::any_of(
            programTables(), [&kind](const SyncedTable& table) { return table.name == kind.table; }))
            << kind.name << ": a table the program does not sync";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RemovalTimeRoadTest, ::testing::ValuesIn(roadsOfTheProgramsTables()),
    [](const ::testing::TestParamInfo<std::size_t>& info) {
        std::string name = removedKinds().at(info.param).name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
