#include "MainWindowQueries.h"

#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

template <typename T>
FetchDescriptor<T> notDeletedNewestFirst()
{
    FetchDescriptor<T> descriptor;
    descriptor.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
    descriptor.sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
    return descriptor;
}

} // namespace

MainWindowQueries::MainWindowQueries(ModelContext& context, QObject* parent)
    : QObject(parent)
    , goalsAll(context, notDeletedNewestFirst<LocalGoal>())
    , tasksAll(context, notDeletedNewestFirst<LocalTask>())
    , habitsAll(context, notDeletedNewestFirst<LocalHabit>())
    , eventsAll(context, notDeletedNewestFirst<LocalEvent>())
    , appointmentsAll(context, notDeletedNewestFirst<LocalAppointment>())
    , odysseysAll(context, notDeletedNewestFirst<LocalOdyssey>())
    , remindersAll(context, notDeletedNewestFirst<LocalReminder>())
    , allNotes(context)
    , allHabitNotes(context)
    , allTaskNotes(context)
    , allEventNotes(context)
    , allAppointmentNotes(context)
    , allOdysseyNotes(context)
    , allParticipantSettings(context)
    , allParticipantHabitSettings(context)
    , allCategories(context)
    , allTags(context)
    , m_context(context)
{
    goalsAll.alsoWatch(
        { QStringLiteral("LocalStep"), QStringLiteral("LocalGoalCategory"), QStringLiteral("LocalGoalTag") });
    tasksAll.alsoWatch({ QStringLiteral("LocalTaskStep"), QStringLiteral("LocalTaskCategory"),
        QStringLiteral("LocalTaskTag") });
    habitsAll.alsoWatch({ QStringLiteral("LocalHabitCategory"), QStringLiteral("LocalHabitTag") });
    eventsAll.alsoWatch({ QStringLiteral("LocalEventStep"), QStringLiteral("LocalEventCategory"),
        QStringLiteral("LocalEventTag") });
    appointmentsAll.alsoWatch({ QStringLiteral("LocalAppointmentStep"),
        QStringLiteral("LocalAppointmentCategory"), QStringLiteral("LocalAppointmentTag") });
    const auto announce = [this](LiveQueryBase& query, ItemKind kind) {
        connect(&query, &LiveQueryBase::changed, this, [this, kind] { Q_EMIT itemsChanged(kind); });
    };
    announce(goalsAll, ItemKind::goal);
    announce(tasksAll, ItemKind::task);
    announce(habitsAll, ItemKind::habit);
    announce(eventsAll, ItemKind::event);
    announce(appointmentsAll, ItemKind::appointment);
    announce(odysseysAll, ItemKind::odyssey);
    announce(remindersAll, ItemKind::reminder);
    connect(&allParticipantSettings, &LiveQueryBase::changed, this,
        &MainWindowQueries::participantSettingsChanged);
    connect(&allParticipantHabitSettings, &LiveQueryBase::changed, this,
        &MainWindowQueries::participantSettingsChanged);
    for (LiveQueryBase* notes : std::initializer_list<LiveQueryBase*> { &allNotes, &allHabitNotes,
             &allTaskNotes, &allEventNotes, &allAppointmentNotes, &allOdysseyNotes })
        connect(notes, &LiveQueryBase::changed, this, &MainWindowQueries::notesChanged);
    connect(&allCategories, &LiveQueryBase::changed, this, &MainWindowQueries::catalogChanged);
    connect(&allTags, &LiveQueryBase::changed, this, &MainWindowQueries::catalogChanged);
}

PersistentModel* MainWindowQueries::listed(ItemKind kind, const QUuid& id)
{
    switch (kind) {
    case ItemKind::goal:
        return listed(goalsAll, id);
    case ItemKind::task:
        return listed(tasksAll, id);
    case ItemKind::habit:
        return listed(habitsAll, id);
    case ItemKind::event:
        return listed(eventsAll, id);
    case ItemKind::appointment:
        return listed(appointmentsAll, id);
    case ItemKind::odyssey:
        return listed(odysseysAll, id);
    case ItemKind::reminder:
        return listed(remindersAll, id);
    }
    return nullptr;
}

PersistentModel* MainWindowQueries::stored(ItemKind kind, const QUuid& id) const
{
    ModelContext& context = m_context;
    const auto first = [](auto result) -> PersistentModel* { return result.ok() ? *result : nullptr; };
    switch (kind) {
    case ItemKind::goal:
        return first(context.fetchUnique<LocalGoal>(id));
    case ItemKind::task:
        return first(context.fetchUnique<LocalTask>(id));
    case ItemKind::habit:
        return first(context.fetchUnique<LocalHabit>(id));
    case ItemKind::event:
        return first(context.fetchUnique<LocalEvent>(id));
    case ItemKind::appointment:
        return first(context.fetchUnique<LocalAppointment>(id));
    case ItemKind::odyssey:
        return first(context.fetchUnique<LocalOdyssey>(id));
    case ItemKind::reminder:
        return first(context.fetchUnique<LocalReminder>(id));
    }
    return nullptr;
}
