#include "PushRun.h"

#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

QCoro::Task<PushOutcome> PushRun::upload(PushStage stage, QList<PushRow> rows)
{
    PushOutcome outcome = co_await stage.run(m_context, std::move(rows));
    if (outcome.error)
        noteFailure(*outcome.error);
    co_return outcome;
}

QCoro::Task<void> PushRun::removeDeleted(
    PushStage stage, const EntityDescription& entity, QList<ChangeRecord> deletions)
{
    if (deletions.isEmpty() || m_transferError)
        co_return;
    const PushOutcome outcome = co_await stage.deleteRows(m_context, entity, std::move(deletions));
    if (outcome.error)
        noteFailure(*outcome.error);
}

void PushRun::save()
{
    saveInBackground(m_context.modelContext, u"[Sync]", QStringLiteral("The pushed rows' cleared flags"));
}
