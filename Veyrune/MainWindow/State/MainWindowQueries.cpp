#include "MainWindowQueries.h"

namespace {

template <typename T>
FetchDescriptor<T> notDeletedNewestFirst()
{
    FetchDescriptor<T> descriptor;
    descriptor.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
    descriptor.sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
    return descriptor;
}

template <typename T>
PersistentModel* findIn(LiveQuery<T>& query, const QUuid& id)
{
    for (T* item : MainWindowQueries::rows(query)) {
        if (item->localId() == id)
            return item;
    }
    return nullptr;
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
{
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
}

PersistentModel* MainWindowQueries::listed(ItemKind kind, const QUuid& id)
{
    switch (kind) {
    case ItemKind::goal:
        return findIn(goalsAll, id);
    case ItemKind::task:
        return findIn(tasksAll, id);
    case ItemKind::habit:
        return findIn(habitsAll, id);
    case ItemKind::event:
        return findIn(eventsAll, id);
    case ItemKind::appointment:
        return findIn(appointmentsAll, id);
    case ItemKind::odyssey:
        return findIn(odysseysAll, id);
    case ItemKind::reminder:
        return findIn(remindersAll, id);
    }
    return nullptr;
}
