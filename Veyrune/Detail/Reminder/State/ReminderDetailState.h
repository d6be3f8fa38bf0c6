#pragma once

#include "Veyrune/Detail/State/DateTimeDraft.h"
#include "Veyrune/Detail/State/ItemDetailState.h"
#include "Veyrune/Detail/State/LocationDraft.h"

class LocalReminder;

// The reminder detail screen's state and rules, without widgets: the shared
// detail state over the reminder's family (no partners, steps or
// applications, every card always shown), its due moment, its location and
// its deletion. Deleting marks the reminder deleted for the next push,
// withdraws its notification (a reminder the user deleted must not still
// ring) and leaves its links and records to the sync.
class ReminderDetailState : public ItemDetailState
{
    Q_OBJECT

public:
    ReminderDetailState(AppEnvironment& env, QUuid reminderId, QObject* parent = nullptr);
    ~ReminderDetailState() override;

    LocalReminder* reminder();
    DateTimeDraft& due() { return m_due; }
    LocationDraft& location() { return m_location; }

    // "Delete reminder" once the user confirmed it.
    void deleteReminder();

private:
    DateTimeDraft m_due;
    LocationDraft m_location;
};
