#include "BackgroundSave.h"

#include "ModelContext.h"

#include "Veyrune/Platform/Foundation/Log.h"

bool saveInBackground(ModelContext& context, QStringView tag, const QString& what)
{
    const Result<void> saved = context.save();
    if (!saved)
        Log::line(tag, Log::Marker::Failed,
            QStringLiteral("%1 was not saved, left for the next run: %2").arg(what, saved.error().message));
    return saved.ok();
}
