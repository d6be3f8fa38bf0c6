#include "ItemFromIntent.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Models/TimeOfDayType.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <type_traits>

namespace {

template <typename Item>
constexpr bool IsGoalOrTask = std::is_same_v<Item, LocalGoal> || std::is_same_v<Item, LocalTask>;
template <typename Item>
constexpr bool HasPlace = std::is_same_v<Item, LocalEvent> || std::is_same_v<Item, LocalAppointment>;

std::optional<QString> timeOfDayText(const ScheduleIntent& intent)
{
    if (!intent.timeOfDay)
        return std::nullopt;
    return TimeOfDay::rawValue(*intent.timeOfDay);
}

// A date that names a day only (midnight), at the clock time the sentence
// names: "tomorrow at 5pm" is tomorrow at 17:00, which the calendar, the
// timeline and the reminders show at 5 pm instead of as a whole day.
std::optional<QDateTime> atNamedTime(const std::optional<QDateTime>& date, const ScheduleIntent& intent)
{
    if (!date || !intent.customStartTime)
        return date;
    const QDateTime local = date->toLocalTime();
    if (local.time() != QTime(0, 0))
        return date;
    const QDateTime placed = LocalCalendar::at(local.date(), intent.customStartTime->toLocalTime().time());
    return placed.isValid() ? std::optional(placed) : date;
}

struct SentenceDates
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> target;
};

// The clock time goes to the date the parser put it on: the start, else the
// due date; a repeating item the sentence gives no date starts at it, so
// "every Monday at 7am" is dated 7:00 on each Monday.
SentenceDates datesOf(const ScheduleIntent& intent)
{
    if (intent.startDate)
        return { atNamedTime(intent.startDate, intent), intent.targetDate };
    if (intent.targetDate)
        return { std::nullopt, atNamedTime(intent.targetDate, intent) };
    if (intent.repeatsEnabled && intent.customStartTime)
        return { intent.customStartTime, std::nullopt };
    return {};
}

// The sentence's repeat rule; the form leaves its month days out.
enum class MonthDays { Kept, Left };

RecurrenceFields repeatRule(const ScheduleIntent& intent, MonthDays monthDays)
{
    RecurrenceFields rule;
    rule.enabled = intent.repeatsEnabled;
    if (!intent.repeatsEnabled)
        return rule;
    rule.count = intent.repeatsCount;
    rule.per = intent.repeatsPer;
    rule.mode = intent.repeatsMode;
    rule.weekdays = intent.repeatsWeekdays;
    if (monthDays == MonthDays::Kept)
        rule.monthDays = intent.repeatsMonthDays;
    return rule;
}

// The type the item's time blocks name it by; empty for a kind without blocks.
template <typename Item>
QString blockEntityTypeOf()
{
    if constexpr (TimeBlockOwner::ownsBlocks<Item>)
        return TimeBlockOwner::entityType(TimeBlockOwner::kindOfModel<Item>);
    else
        return {};
}

// Every new item waits for the next push.
template <typename Item>
NewItem wrapped(std::unique_ptr<Item> item)
{
    item->setUpdatedAt(Clock::now());
    item->setPending(true);
    const QUuid id = item->localId();
    return { itemKindOf<Item>, std::move(item), id, blockEntityTypeOf<Item>() };
}

// Goals, tasks, events and appointments from the entry panel: every detail
// the sentence names that the kind keeps.
template <typename Item>
std::unique_ptr<Item> scheduledFromSentence(const ScheduleIntent& intent)
{
    std::unique_ptr<Item> item;
    if constexpr (HasPlace<Item>) {
        const std::optional<QString> attendees = intent.attendees
            ? std::optional(ItemFromIntent::joinedAttendees(*intent.attendees))
            : std::nullopt;
        item = std::make_unique<Item>(
            QUuid::createUuid(), intent.title, intent.description, intent.location, attendees);
    } else {
        item = std::make_unique<Item>(QUuid::createUuid(), intent.title, intent.description);
    }
    const SentenceDates dates = datesOf(intent);
    item->setStartDate(dates.start);
    item->setTargetDate(dates.target);
    item->setTimeOfDayType(timeOfDayText(intent));
    item->setCustomStartTime(intent.customStartTime);
    item->setCustomEndTime(intent.customEndTime);
    item->setTargetDurationValue(intent.targetDurationValue);
    item->setTargetDurationUnit(intent.targetDurationUnit);
    if constexpr (IsGoalOrTask<Item>) {
        if (intent.blockTimes)
            item->setBlockTimes(*intent.blockTimes);
        item->setTargetDurationPer(intent.targetDurationPer);
        item->setTargetDurationCustomUnit(intent.targetDurationCustomUnit);
    }
    repeatRule(intent, MonthDays::Kept).storeInto(*item);
    item->setPriority(intent.priority);
    item->setDifficulty(intent.difficulty);
    item->setStatus(intent.status);
    if constexpr (std::is_same_v<Item, LocalTask>) {
        if (intent.shortcutName)
            item->setShortcutName(intent.shortcutName);
    }
    return item;
}

std::unique_ptr<LocalHabit> habitFromSentence(const ScheduleIntent& intent, const QDateTime& now)
{
    auto habit = std::make_unique<LocalHabit>(
        QUuid::createUuid(), intent.title, intent.description, HabitType::positive);
    habit->setStartDate(intent.startDate.value_or(now));
    habit->setPriority(intent.priority);
    habit->setDifficulty(intent.difficulty);
    if (intent.timeOfDay)
        habit->setTimeOfDayType(timeOfDayText(intent));
    if (intent.customStartTime)
        habit->setCustomStartTime(intent.customStartTime);
    if (intent.customEndTime)
        habit->setCustomEndTime(intent.customEndTime);
    if (intent.habitTargetValue)
        habit->setTargetValue(intent.habitTargetValue);
    if (intent.habitTargetUnit)
        habit->setTargetUnit(intent.habitTargetUnit);
    if (intent.habitTargetPer)
        habit->setTargetPer(intent.habitTargetPer);
    if (intent.habitSessionsPerDay)
        habit->setSessionsPerDay(intent.habitSessionsPerDay);
    if (intent.habitBlockTimes)
        habit->setBlockTimes(*intent.habitBlockTimes);
    return habit;
}

std::unique_ptr<LocalReminder> reminderFromSentence(const ScheduleIntent& intent, const QDateTime& now)
{
    const SentenceDates dates = datesOf(intent);
    const QDateTime due = dates.target.value_or(dates.start.value_or(now));
    auto reminder = std::make_unique<LocalReminder>(
        QUuid::createUuid(), intent.title, due, intent.description, std::nullopt);
    reminder->setPriority(intent.priority);
    // "Every Monday at 8pm" repeats: the sentence's rule is kept.
    repeatRule(intent, MonthDays::Kept).storeInto(*reminder);
    return reminder;
}

// What a sentence makes of an item of each kind; an odyssey is made from
// its own sheet, never from a sentence.
template <typename Item>
constexpr bool MadeFromSentence = !std::is_same_v<Item, LocalOdyssey>;

template <typename Item>
std::unique_ptr<Item> itemFromSentence(const ScheduleIntent& intent, const QDateTime& now)
{
    if constexpr (std::is_same_v<Item, LocalHabit>)
        return habitFromSentence(intent, now);
    else if constexpr (std::is_same_v<Item, LocalReminder>)
        return reminderFromSentence(intent, now);
    else
        return scheduledFromSentence<Item>(intent);
}

// Goals, tasks, events and appointments from the quick-create form: its own
// start and length, and of the sentence only what the form does not show.
template <typename Item>
std::unique_ptr<Item> scheduledFromForm(const QuickCreateForm& form)
{
    const std::optional<QString> description
        = form.notes.isEmpty() ? std::nullopt : std::optional(form.notes);
    std::unique_ptr<Item> item;
    if constexpr (HasPlace<Item>) {
        item = std::make_unique<Item>(QUuid::createUuid(), form.title, description,
            form.location.isEmpty() ? std::nullopt : std::optional(form.location),
            form.attendees.isEmpty() ? std::nullopt : std::optional(form.attendees));
    } else {
        item = std::make_unique<Item>(QUuid::createUuid(), form.title, description);
    }
    item->setStartDate(form.start);
    item->setTargetDate(form.end());
    item->setTargetDurationValue(form.durationValue);
    item->setTargetDurationUnit(form.durationUnit);
    if (form.intent) {
        const ScheduleIntent& intent = *form.intent;
        if (intent.priority)
            item->setPriority(intent.priority);
        if (intent.difficulty)
            item->setDifficulty(intent.difficulty);
        if (intent.timeOfDay)
            item->setTimeOfDayType(timeOfDayText(intent));
        if (intent.repeatsEnabled)
            repeatRule(intent, MonthDays::Left).storeInto(*item);
    }
    return item;
}

std::unique_ptr<LocalHabit> habitFromForm(const QuickCreateForm& form)
{
    const std::optional<QString> description
        = form.notes.isEmpty() ? std::nullopt : std::optional(form.notes);
    auto habit
        = std::make_unique<LocalHabit>(QUuid::createUuid(), form.title, description, HabitType::positive);
    habit->setStartDate(form.start);
    if (!form.intent)
        return habit;
    const ScheduleIntent& intent = *form.intent;
    if (intent.priority)
        habit->setPriority(intent.priority);
    if (intent.difficulty)
        habit->setDifficulty(intent.difficulty);
    if (form.habitTargetValue > 0) {
        habit->setTargetValue(form.habitTargetValue);
        habit->setTargetUnit(form.habitTargetUnit);
        if (const std::optional<QString> per
            = intent.habitTargetPer ? intent.habitTargetPer : intent.targetDurationPer)
            habit->setTargetPer(per);
    }
    return habit;
}

} // namespace

QDateTime QuickCreateForm::end() const
{
    const qint64 seconds = durationUnit == u"hours" ? durationValue * 3600 : durationValue * 60;
    const QDateTime shifted = start.addSecs(seconds);
    return shifted.isValid() ? shifted : start;
}

namespace ItemFromIntent {

QString joinedAttendees(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

std::optional<NewItem> fromSentence(const ScheduleIntent& intent, const QDateTime& now)
{
    return visitFamily(intent.entityType, [&](auto family) -> std::optional<NewItem> {
        using Item = typename decltype(family)::Item;
        if constexpr (MadeFromSentence<Item>)
            return wrapped(itemFromSentence<Item>(intent, now));
        else
            return std::nullopt;
    });
}

NewItem fromForm(const QuickCreateForm& form)
{
    switch (form.type) {
    case QuickCreateEntityType::task:
        return wrapped(scheduledFromForm<LocalTask>(form));
    case QuickCreateEntityType::goal:
        return wrapped(scheduledFromForm<LocalGoal>(form));
    case QuickCreateEntityType::event:
        return wrapped(scheduledFromForm<LocalEvent>(form));
    case QuickCreateEntityType::appointment:
        return wrapped(scheduledFromForm<LocalAppointment>(form));
    case QuickCreateEntityType::reminder:
        break;
    case QuickCreateEntityType::habit:
        return wrapped(habitFromForm(form));
    }
    const std::optional<QString> description
        = form.notes.isEmpty() ? std::nullopt : std::optional(form.notes);
    return wrapped(std::make_unique<LocalReminder>(
        QUuid::createUuid(), form.title, form.start, description, std::nullopt));
}

} // namespace ItemFromIntent
