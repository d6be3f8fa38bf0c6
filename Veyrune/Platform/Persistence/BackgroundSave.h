#pragma once

#include <QString>
#include <QStringView>

class ModelContext;

// A save nobody waits on: a sync's own applies, a timer's session, a clean-up
// at start. A failed one is logged under `tag` with what was written (its
// kind and id where there is one); the store is then back at its last save,
// so rows that were pending stay pending and the next run writes them again.
// True when the save went through.
bool saveInBackground(ModelContext& context, QStringView tag, const QString& what);
