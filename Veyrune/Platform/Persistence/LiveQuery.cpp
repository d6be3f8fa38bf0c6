#include "LiveQuery.h"

LiveQueryBase::LiveQueryBase(ModelContext& context, const QString& entityName, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_watched { entityName }
{
    // Every live query hears every save: the few names it watches are looked
    // up in the saved set, which is cheaper than walking the set's buckets.
    connect(&context, &ModelContext::didSave, this, [this](const QSet<QString>& changedEntities) {
        for (const QString& name : std::as_const(m_watched)) {
            if (changedEntities.contains(name)) {
                invalidate();
                return;
            }
        }
    });
    // A rollback can take away objects the last results held.
    connect(&context, &ModelContext::didRollback, this, &LiveQueryBase::invalidate);
}

void LiveQueryBase::alsoWatch(const QStringList& entityNames)
{
    for (const QString& name : entityNames) {
        if (!m_watched.contains(name))
            m_watched.append(name);
    }
}

void LiveQueryBase::invalidate()
{
    m_stale = true;
    Q_EMIT changed();
}
