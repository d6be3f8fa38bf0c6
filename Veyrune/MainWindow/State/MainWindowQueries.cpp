#include "MainWindowQueries.h"
#include "Veyrune/MainWindow/State/MainWindowKindRules.h"

#include "Veyrune/Models/LocalHabitLog.h"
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

// The goals and tasks, thousands in a large store, read only what their lists
// filter and order every row by (a task's priority and target date in every
// mode); the cards of the rows shown read the rest.
template <typename T>
FetchDescriptor<T> listedFieldsNewestFirst(const QStringList& ownFields = {})
{
    FetchDescriptor<T> descriptor = notDeletedNewestFirst<T>();
    descriptor.propertiesToFetch
        = QStringList { QStringLiteral("title"), QStringLiteral("status"), QStringLiteral("updatedAt"),
              QStringLiteral("manualRank"), QStringLiteral("priorityRank"), QStringLiteral("dueDateRank"),
              QStringLiteral("isShared"), QStringLiteral("odysseyId"), QStringLiteral("pending") }
        + ownFields;
    return descriptor;
}

} // namespace

MainWindowQueries::MainWindowQueries(ModelContext& context, QObject* parent)
    : QObject(parent)
    , goalsAll(context, listedFieldsNewestFirst<LocalGoal>())
    , tasksAll(context,
          listedFieldsNewestFirst<LocalTask>({ QStringLiteral("priority"), QStringLiteral("targetDate") }))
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
    forEachFamily([this](auto family) {
        using Family = decltype(family);
        LiveQuery<typename Family::Item>& query = all<Family>();
        // The cards read the steps; the filters the category and tag links.
        QStringList watched;
        if constexpr (!std::is_void_v<typename Family::Step>)
            watched << QString::fromLatin1(Family::Step::entityName);
        if constexpr (MainWindowKindRules<Family::kind>::filteredByLinks)
            watched << QString::fromLatin1(Family::CategoryLink::entityName)
                    << QString::fromLatin1(Family::TagLink::entityName);
        if (!watched.isEmpty())
            query.alsoWatch(watched);
        connect(&query, &LiveQueryBase::changed, this, [this] { Q_EMIT itemsChanged(Family::kind); });
    });
    connect(&allParticipantSettings, &LiveQueryBase::changed, this,
        &MainWindowQueries::participantSettingsChanged);
    connect(&allParticipantHabitSettings, &LiveQueryBase::changed, this,
        &MainWindowQueries::participantSettingsChanged);
    for (LiveQueryBase* notes : std::initializer_list<LiveQueryBase*> { &allNotes, &allHabitNotes,
             &allTaskNotes, &allEventNotes, &allAppointmentNotes, &allOdysseyNotes })
        connect(notes, &LiveQueryBase::changed, this, &MainWindowQueries::notesChanged);
    // A tick writes the day's log alone, not its habit.
    connect(&context, &ModelContext::didSave, this, [this](const QSet<QString>& changedEntities) {
        if (changedEntities.contains(QString::fromLatin1(LocalHabitLog::entityName)))
            Q_EMIT habitLogsChanged();
    });
    connect(&allCategories, &LiveQueryBase::changed, this, &MainWindowQueries::catalogChanged);
    connect(&allTags, &LiveQueryBase::changed, this, &MainWindowQueries::catalogChanged);
}

PersistentModel* MainWindowQueries::listed(ItemKind kind, const QUuid& id)
{
    return visitFamily(
        kind, [&](auto family) -> PersistentModel* { return listed(all<decltype(family)>(), id); });
}

PersistentModel* MainWindowQueries::stored(ItemKind kind, const QUuid& id) const
{
    return visitFamily(kind, [&](auto family) -> PersistentModel* {
        const auto found = m_context.fetchUnique<typename decltype(family)::Item>(id);
        return found.ok() ? *found : nullptr;
    });
}
