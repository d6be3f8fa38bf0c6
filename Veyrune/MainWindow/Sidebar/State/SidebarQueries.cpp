#include "SidebarQueries.h"

namespace {

template <typename T>
FetchDescriptor<T> liveNewestFirst()
{
    FetchDescriptor<T> descriptor;
    descriptor.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
    descriptor.sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
    return descriptor;
}

} // namespace

SidebarQueries::SidebarQueries(ModelContext& context, QObject* parent)
    : QObject(parent)
    , goalsAll(context, liveNewestFirst<LocalGoal>())
    , tasksAll(context, liveNewestFirst<LocalTask>())
    , habitsAll(context, liveNewestFirst<LocalHabit>())
    , eventsAll(context, liveNewestFirst<LocalEvent>())
    , appointmentsAll(context, liveNewestFirst<LocalAppointment>())
    , odysseysAll(context, liveNewestFirst<LocalOdyssey>())
    , remindersAll(context, liveNewestFirst<LocalReminder>())
    , allNotes(context)
    , allHabitNotes(context)
    , allTaskNotes(context)
    , allEventNotes(context)
    , allAppointmentNotes(context)
    , allOdysseyNotes(context)
    , allParticipantSettings(context)
    , allCategories(context)
    , allTags(context)
    , m_context(context)
{
    goalsAll.alsoWatch({ QStringLiteral("LocalStep"), QStringLiteral("LocalGoalCategory"),
        QStringLiteral("LocalGoalTag"), QStringLiteral("LocalParticipantSettings") });
    tasksAll.alsoWatch({ QStringLiteral("LocalTaskStep"), QStringLiteral("LocalTaskCategory"),
        QStringLiteral("LocalTaskTag") });
    habitsAll.alsoWatch({ QStringLiteral("LocalHabitCategory"), QStringLiteral("LocalHabitTag") });
    eventsAll.alsoWatch({ QStringLiteral("LocalEventStep"), QStringLiteral("LocalEventCategory"),
        QStringLiteral("LocalEventTag") });
    appointmentsAll.alsoWatch({ QStringLiteral("LocalAppointmentStep"),
        QStringLiteral("LocalAppointmentCategory"), QStringLiteral("LocalAppointmentTag") });
    for (LiveQueryBase* items : std::initializer_list<LiveQueryBase*> {
             &goalsAll, &tasksAll, &habitsAll, &eventsAll, &appointmentsAll, &odysseysAll, &remindersAll })
        connect(items, &LiveQueryBase::changed, this, &SidebarQueries::itemsChanged);
    for (LiveQueryBase* notes : std::initializer_list<LiveQueryBase*> { &allNotes, &allHabitNotes,
             &allTaskNotes, &allEventNotes, &allAppointmentNotes, &allOdysseyNotes })
        connect(notes, &LiveQueryBase::changed, this, &SidebarQueries::notesChanged);
    connect(&allParticipantSettings, &LiveQueryBase::changed, this, &SidebarQueries::itemsChanged);
    connect(&allCategories, &LiveQueryBase::changed, this, &SidebarQueries::catalogChanged);
    connect(&allTags, &LiveQueryBase::changed, this, &SidebarQueries::catalogChanged);
}
