#pragma once

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QList>
#include <QString>

// The pass every step push runs over its changed steps (goals', tasks',
// events' and appointments'): a dated step changed here without being
// flagged pending is flagged, so the start date reaches the server. Its
// change time stays: stamped "now", a stale copy would look newer than
// another device's later edit and overwrite it there. `kind` names the
// step's item in the log line ("task", "event"; none for goals).
template <typename Step>
void markDatedSteps(ModelContext& store, const QList<Step*>& steps, const QString& kind = {})
{
    UnrecordedChanges unrecorded(store);
    for (Step* step : steps) {
        if (step->pending() || !step->startDate())
            continue;
        Log::line(u"[SyncService]", Log::Marker::Repair,
            QStringLiteral("Marking %1step '%2' as pending (has startDate but pending=false)")
                .arg(kind.isEmpty() ? QString() : kind + QLatin1Char(' '), step->title()));
        step->setPending(true);
    }
}
