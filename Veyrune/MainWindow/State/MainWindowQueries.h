#pragma once

#include "Veyrune/MainWindow/Lists/FamilyMember.h"
#include "Veyrune/Models/ItemFamily.h"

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
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Platform/Persistence/LiveQuery.h"

#include <QObject>
#include <QUuid>

// The main window's live queries. Each kind of item: the rows not deleted,
// most recently changed first, fetched again also when its steps or its
// category and tag links change (the sidebar's cards and filters read them);
// notes, participant settings, categories and tags: every row. They fetch
// when first read and again after each save of their model.
class MainWindowQueries : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowQueries(ModelContext& context, QObject* parent = nullptr);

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
    LiveQuery<LocalParticipantHabitSettings> allParticipantHabitSettings;
    LiveQuery<LocalCategory> allCategories;
    LiveQuery<LocalTag> allTags;

    // The query of the family's items.
    template <typename Family>
    LiveQuery<typename Family::Item>& all()
    {
        return memberOf<Family>(
            goalsAll, tasksAll, habitsAll, eventsAll, appointmentsAll, odysseysAll, remindersAll);
    }
    // The query of the family's notes (a reminder has none).
    template <typename Family>
    LiveQuery<typename Family::Note>& notes()
    {
        return memberOf<Family>(
            allNotes, allTaskNotes, allHabitNotes, allEventNotes, allAppointmentNotes, allOdysseyNotes);
    }

    // A query's rows, or none when its fetch failed.
    template <typename T>
    static QList<T*> rows(LiveQuery<T>& query)
    {
        const auto& results = query.results();
        return results.ok() ? results.value() : QList<T*> {};
    }

    // The stored item of that kind with that id, deleted or not; none when it is not stored.
    PersistentModel* stored(ItemKind kind, const QUuid& id) const;
    // The listed item of that kind with that id; none when it is not stored,
    // is deleted, or has not arrived yet.
    PersistentModel* listed(ItemKind kind, const QUuid& id);
    template <typename T>
    static T* listed(LiveQuery<T>& query, const QUuid& id)
    {
        for (T* item : rows(query)) {
            if (item->localId() == id)
                return item;
        }
        return nullptr;
    }

Q_SIGNALS:
    // One of the item queries may show other rows now.
    void itemsChanged(ItemKind kind);
    void participantSettingsChanged();
    // A note of any kind was added, changed or read.
    void notesChanged();
    // The categories or tags may differ now.
    void catalogChanged();
    // A habit's log was added, changed or removed: its card counts them.
    void habitLogsChanged();

private:
    ModelContext& m_context;
};
