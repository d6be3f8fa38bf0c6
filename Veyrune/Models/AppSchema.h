#pragma once

#include "Veyrune/Platform/Persistence/Schema.h"

#include <QList>

class EntityDescription;

// The app's store, schema version 1.0.0. Besides the models the app registers by
// name it holds LocalParticipantHabitSettings: the shared-habit view waits for the
// signed-in user's row of it, which a store without the model could never hold.
// The event and appointment shortcut settings and the appointment timer session
// stay out: no code creates, reads or queries them. The habit's and the event's
// app references enter through the lists that own them.
Schema appSchema();

// Every model description in one fixed order, the declared-only models included:
// for code that must visit each model (the local wipe, the check for unsynced rows).
QList<const EntityDescription*> allModelDescriptions();
