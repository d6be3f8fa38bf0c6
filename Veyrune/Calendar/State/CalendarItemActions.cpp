#include "CalendarItemActions.h"

#include "ItemDetailActions.h"
#include "RecordTraits.h"

#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/BlockSplitHandler.h"

#include <QRegularExpression>

namespace CalendarItemActions {

namespace {

using Case = CalendarEventItem::Case;

// What owns the item's blocks; none for what has no blocks.
std::optional<TimeBlockOwner::Kind> blockOwnerOf(const CalendarEventItem& item)
{
    using Kind = TimeBlockOwner::Kind;
    switch (item.itemCase()) {
    case Case::goal:
        return Kind::goal;
    case Case::task:
        return Kind::task;
    case Case::event:
        return Kind::event;
    case Case::appointment:
        return Kind::appointment;
    case Case::odyssey:
        return Kind::odyssey;
    case Case::goalStep:
        return Kind::goalStep;
    case Case::taskStep:
        return Kind::taskStep;
    case Case::eventStep:
        return Kind::eventStep;
    case Case::appointmentStep:
        return Kind::appointmentStep;
    default:
        return std::nullopt;
    }
}

// The stored name of what the item stands for: "goal", "goal_step" …; empty for what has none.
QString entityTypeOf(const CalendarEventItem& item)
{
    const std::optional<TimeBlockOwner::Kind> owner = blockOwnerOf(item);
    return owner ? TimeBlockOwner::entityType(*owner) : QString();
}

bool isStep(const CalendarEventItem& item)
{
    return item.originalStepId().has_value();
}

// The title a split gives its parts: "Report (2/3)".
bool isSplitPartTitle(const QString& title)
{
    static const QRegularExpression part(QStringLiteral("\\(\\d+/\\d+\\)$"));
    return part.match(title).hasMatch();
}

// The stored name the view splits the item under; empty where it offers no
// split. The day grid splits the five kinds; the week grid their steps too,
// but not a part of an earlier split, which it merges instead.
QString splitTypeOf(const CalendarEventItem& item, CalendarViewMode mode)
{
    if (mode == CalendarViewMode::day)
        return isStep(item) ? QString() : entityTypeOf(item);
    return isSplitPartTitle(item.title()) ? QString() : entityTypeOf(item);
}

std::optional<CalendarEventItem::Span> splitSpan(const CalendarEventItem& item, CalendarViewMode mode)
{
    if (const auto whole = item.wholeSpan())
        return whole;
    if (const auto end = item.endDate())
        return CalendarEventItem::Span { item.startDate(), *end };
    if (mode == CalendarViewMode::day)
        return std::nullopt;
    return CalendarEventItem::Span { item.startDate(), item.startDate().addSecs(3600) };
}

QUuid ownerOf(const CalendarEventItem& item)
{
    return item.originalStepId().value_or(item.originalId());
}

template <typename Record>
bool removeStep(ModelContext& context, const QList<Record*>& records, const CalendarEventItem& item)
{
    for (Record* record : records) {
        if (record->localId() != item.originalId())
            continue;
        for (auto* step : record->steps()) {
            if (step->localId() != item.originalStepId())
                continue;
            record->setUpdatedAt(Clock::now());
            record->setPending(true);
            if constexpr (RecordTraits<Record>::stepsHaveDeletion) {
                step->setDeletedAt(Clock::now());
                step->setUpdatedAt(Clock::now());
            } else {
                context.remove(step);
            }
            return true;
        }
    }
    return false;
}

Written splitResult(const Result<void, BlockSplitFailure>& done, const StoreWrite& writer)
{
    if (!done)
        return Written::failed(done.error().message);
    // The handler saved; the write path's sync follows.
    return writer.save();
}

} // namespace

QList<Action> actionsFor(const CalendarEventItem& item, CalendarViewMode mode)
{
    QList<Action> actions;
    const bool week = mode != CalendarViewMode::day;
    // A habit's entry stands for every day of it: moving one day's entry
    // would move the habit's start and every day before it with it.
    if (week && item.itemCase() != Case::habit)
        actions = { Action::previousWeek, Action::nextWeek };
    if (!splitTypeOf(item, mode).isEmpty())
        actions.append(Action::split);
    if (week && isSplitPartTitle(item.title()))
        actions.append(Action::merge);
    if (!item.isPeriod() && item.itemCase() != Case::holiday)
        actions.append(Action::remove);
    return actions;
}

QString titleOf(Action action)
{
    switch (action) {
    case Action::previousWeek:
        return QStringLiteral("Move to Previous Week");
    case Action::nextWeek:
        return QStringLiteral("Move to Next Week");
    case Action::split:
        return QStringLiteral("Split into Blocks");
    case Action::merge:
        return QStringLiteral("Merge Blocks");
    case Action::remove:
        return QStringLiteral("Delete");
    }
    return {};
}

QString symbolOf(Action action)
{
    switch (action) {
    case Action::previousWeek:
        return QStringLiteral("chevron.left.circle");
    case Action::nextWeek:
        return QStringLiteral("chevron.right.circle");
    case Action::split:
        return QStringLiteral("square.split.2x1");
    case Action::merge:
        return QStringLiteral("square.stack");
    case Action::remove:
        return QStringLiteral("trash");
    }
    return {};
}

Written split(const StoreWrite& writer, const CalendarEventItem& item, qint64 count, CalendarViewMode mode)
{
    const QString type = splitTypeOf(item, mode);
    const auto span = splitSpan(item, mode);
    if (type.isEmpty() || !span)
        return Written::nothing();
    const auto made
        = BlockSplitHandler(writer.context()).splitBlock(ownerOf(item), type, count, span->start, span->end);
    if (!made)
        return Written::failed(made.error().message);
    return writer.save();
}

Written merge(const StoreWrite& writer, const CalendarEventItem& item)
{
    const QString type = entityTypeOf(item);
    if (type.isEmpty())
        return Written::nothing();
    return splitResult(BlockSplitHandler(writer.context()).mergeBlocks(ownerOf(item), type), writer);
}

QString deleteWarning(const CalendarEventItem& item)
{
    if (item.itemCase() == Case::habit)
        return QStringLiteral("Deleting this habit removes it from every day, not only this one.");
    if (item.isRecurring())
        return QStringLiteral("This item repeats. Deleting it removes every occurrence, not only this one.");
    if (item.timeBlockId())
        return QStringLiteral(
            "This item is split into blocks. Deleting it removes every block, not only this one.");
    return {};
}

std::optional<ItemRef> recordOf(const CalendarEventItem& item)
{
    const std::optional<ItemKind> kind = calendarItemKind(item.itemCase());
    if (!kind || isStep(item))
        return std::nullopt;
    return ItemRef { *kind, item.originalId() };
}

Written removeStep(const StoreWrite& writer, const CalendarSources& sources, const CalendarEventItem& item)
{
    ModelContext& context = writer.context();
    switch (item.itemCase()) {
    case Case::goalStep:
        return writer.write([&] { return removeStep(context, sources.goals, item); });
    case Case::taskStep:
        return writer.write([&] { return removeStep(context, sources.tasks, item); });
    case Case::eventStep:
        return writer.write([&] { return removeStep(context, sources.events, item); });
    case Case::appointmentStep:
        return writer.write([&] { return removeStep(context, sources.appointments, item); });
    default:
        return Written::nothing();
    }
}

} // namespace CalendarItemActions
