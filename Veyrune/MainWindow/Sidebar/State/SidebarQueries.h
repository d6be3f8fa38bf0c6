#pragma once

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Platform/Persistence/LiveQuery.h"

#include <QObject>

// The main window's live queries the sidebar reads. Each kind of item: the
// rows not deleted, most recently changed first, refetched when a save
// touches the kind, its steps or its category and tag links (which the
// filters read); notes, participant settings, categories and tags: every row.
class SidebarQueries : public QObject
{
    Q_OBJECT

public:
    explicit SidebarQueries(ModelContext& context, QObject* parent = nullptr);

    ModelContext& context() const { return m_context; }

    LiveQuery<LocalGoal> goalsAll;
    LiveQuery<LocalTask> tasksAll;
    LiveQuery<LocalHabit> habitsAll;
    LiveQuery<LocalEvent> eventsAll;
    LiveQuery<LocalAppointment> appointmentsAll;
    LiveQuery<LocalOdyssey> odysseysAll;
    LiveQuery<LocalReminder> remindersAll;
    LiveQuery<LocalNote> allNotes;
    LiveQuery<LocalHabitNote> allHabitNotes;
    LiveQuery<LocalTaskNote> allTaskNotes;
    LiveQuery<LocalEventNote> allEventNotes;
    LiveQuery<LocalAppointmentNote> allAppointmentNotes;
    LiveQuery<LocalOdysseyNote> allOdysseyNotes;
    LiveQuery<LocalParticipantSettings> allParticipantSettings;
    LiveQuery<LocalCategory> allCategories;
    LiveQuery<LocalTag> allTags;

    // A query's rows, or none when its fetch failed.
    template <typename T>
    static QList<T*> rows(LiveQuery<T>& query)
    {
        const auto& results = query.results();
        return results.ok() ? results.value() : QList<T*> {};
    }

Q_SIGNALS:
    // An item, note or settings query may hold other rows now.
    void itemsChanged();
    void notesChanged();
    void catalogChanged();

private:
    ModelContext& m_context;
};
