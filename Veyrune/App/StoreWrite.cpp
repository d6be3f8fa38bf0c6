#include "StoreWrite.h"

#include "AppEnvironment.h"
#include "AppNotices.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

Result<void> Written::result() const
{
    if (isFailed())
        return Error { m_message };
    return {};
}

StoreWrite::StoreWrite(AppEnvironment& env, QString tag, AfterSave::SyncNow)
    : m_context(env.modelContext)
    , m_sync(&env.sync)
    , m_notices(&env.notices)
    , m_tag(std::move(tag))
{ }

StoreWrite::StoreWrite(AppEnvironment& env, QString tag, AfterSave::Pending)
    : m_context(env.modelContext)
    , m_notices(&env.notices)
    , m_tag(std::move(tag))
{ }

StoreWrite::StoreWrite(ModelContext& context, QString tag, AfterSave::Pending)
    : m_context(context)
    , m_tag(std::move(tag))
{ }

Written StoreWrite::save() const
{
    const Result<void> saved = m_context.save();
    if (!saved) {
        // The store rolled itself back to its last save.
        Log::line(m_tag, Log::Marker::Failed, QStringLiteral("Save failed: ") + saved.error().message);
        return Written::failed(failureText(saved.error().cause()));
    }
    // Fire and forget: the sync engine's own guards decide whether it runs.
    if (m_sync)
        m_sync->sync(SyncService::Force::No);
    return Written::saved();
}

Written StoreWrite::refused(const QString& message) const
{
    m_context.rollback();
    return Written::failed(message);
}

QString StoreWrite::failureText(const QString& reason)
{
    return QStringLiteral("Your change could not be saved: ") + reason;
}

void StoreWrite::tell(const Written& written) const
{
    if (!written.isFailed() || !m_notices)
        return;
    Q_EMIT m_notices->toastRequested(InAppToastMessage { written.message(), {} });
}
