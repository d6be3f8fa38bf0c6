#include "LiveQuery.h"

LiveQueryBase::LiveQueryBase(ModelContext& context, const QString& entityName, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_watched { entityName }
{
    connect(&context, &ModelContext::didSave, this, [this](const QSet<QString>& changedEntities) {
        if (changedEntities.intersects(m_watched))
            invalidate();
    });
    // A rollback can take away objects the last results held.
    connect(&context, &ModelContext::didRollback, this, &LiveQueryBase::invalidate);
}

void LiveQueryBase::alsoWatch(const QStringList& entityNames)
{
    for (const QString& name : entityNames)
        m_watched.insert(name);
}

void LiveQueryBase::invalidate()
{
    m_stale = true;
    Q_EMIT changed();
}
