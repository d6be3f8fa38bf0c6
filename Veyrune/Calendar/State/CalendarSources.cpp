#include "CalendarSources.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentTag.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitTag.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyTag.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

// Live rows, newest edit first.
template <typename T>
QList<T*> liveRows(ModelContext& context)
{
    auto rows = context.fetch<T>({ .predicate = Predicate::isNull(QStringLiteral("deletedAt")),
        .sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } },
        .fetchLimit = {} });
    return rows.ok() ? rows.value() : QList<T*> {};
}

template <typename Link, typename Parent>
void addTags(ModelContext& context, QHash<QUuid, QList<QUuid>>& tags, Parent parentOf)
{
    auto links = context.fetch<Link>();
    if (!links.ok())
        return;
    for (const Link* link : links.value())
        tags[(link->*parentOf)()].append(link->tagId());
}

} // namespace

// The models whose saves change what the calendar shows.
const QSet<QString>& CalendarSources::watchedEntities()
{
    static const QSet<QString> names { QStringLiteral("LocalGoal"), QStringLiteral("LocalTask"),
        QStringLiteral("LocalEvent"), QStringLiteral("LocalAppointment"), QStringLiteral("LocalReminder"),
        QStringLiteral("LocalHabit"), QStringLiteral("LocalOdyssey"), QStringLiteral("LocalTimeBlock"),
        QStringLiteral("LocalStep"), QStringLiteral("LocalTaskStep"), QStringLiteral("LocalEventStep"),
        QStringLiteral("LocalAppointmentStep"), QStringLiteral("LocalCategory"),
        QStringLiteral("LocalEntityTypeColor"), QStringLiteral("LocalGoalTag"),
        QStringLiteral("LocalTaskTag"), QStringLiteral("LocalEventTag"),
        QStringLiteral("LocalAppointmentTag"), QStringLiteral("LocalHabitTag"),
        QStringLiteral("LocalOdysseyTag"), QStringLiteral("LocalReminderTag") };
    return names;
}

CalendarSources CalendarSources::fetch(ModelContext& context)
{
    CalendarSources sources;
    sources.goals = liveRows<LocalGoal>(context);
    sources.tasks = liveRows<LocalTask>(context);
    sources.events = liveRows<LocalEvent>(context);
    sources.appointments = liveRows<LocalAppointment>(context);
    sources.reminders = liveRows<LocalReminder>(context);
    sources.habits = liveRows<LocalHabit>(context);
    sources.odysseys = liveRows<LocalOdyssey>(context);
    auto blocks = context.fetch<LocalTimeBlock>({ .predicate = {},
        .sortBy = { { QStringLiteral("startDate"), Qt::AscendingOrder } },
        .fetchLimit = {} });
    sources.timeBlocks = blocks.ok() ? blocks.value() : QList<LocalTimeBlock*> {};
    auto categories = context.fetch<LocalCategory>();
    sources.categories = categories.ok() ? categories.value() : QList<LocalCategory*> {};
    addTags<LocalGoalTag>(context, sources.tagsByItem, &LocalGoalTag::goalId);
    addTags<LocalTaskTag>(context, sources.tagsByItem, &LocalTaskTag::taskId);
    addTags<LocalEventTag>(context, sources.tagsByItem, &LocalEventTag::eventId);
    addTags<LocalAppointmentTag>(context, sources.tagsByItem, &LocalAppointmentTag::appointmentId);
    addTags<LocalHabitTag>(context, sources.tagsByItem, &LocalHabitTag::habitId);
    addTags<LocalOdysseyTag>(context, sources.tagsByItem, &LocalOdysseyTag::odysseyId);
    addTags<LocalReminderTag>(context, sources.tagsByItem, &LocalReminderTag::reminderId);
    return sources;
}
