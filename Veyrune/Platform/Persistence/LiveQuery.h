#pragma once

#include "EntityDescription.h"
#include "ModelContext.h"
#include "Predicate.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

// The signal half of LiveQuery (a template cannot declare signals): it
// watches the context's saves and rollbacks and marks the results stale.
class LiveQueryBase : public QObject
{
    Q_OBJECT

public:
    // Also refetch when a save touches one of these models, for lists that
    // show what hangs off their rows (a goal row's step count).
    void alsoWatch(const QStringList& entityNames);

Q_SIGNALS:
    // The results may differ now; read them again.
    void changed();

protected:
    LiveQueryBase(ModelContext& context, const QString& entityName, QObject* parent);

    bool isStale() const { return m_stale; }
    void markFresh() { m_stale = false; }
    void invalidate();

    ModelContext& m_context;

private:
    QStringList m_watched;
    bool m_stale = true;
};

// A fetch that stays current: after every save that names its model (or one
// it also watches) and after every rollback, it announces changed() and
// fetches again the next time its results are read. Screens bind their lists
// to it instead of fetching on their own. Main thread, like its context.
template <typename T>
class LiveQuery : public LiveQueryBase
{
public:
    explicit LiveQuery(ModelContext& context, FetchDescriptor<T> descriptor = {}, QObject* parent = nullptr)
        : LiveQueryBase(context, T::entityDescription().name(), parent)
        , m_descriptor(std::move(descriptor))
    { }

    // The current rows; a failed fetch is its error, and the next read tries again.
    const Result<QList<T*>>& results()
    {
        if (isStale()) {
            m_results = m_context.fetch(m_descriptor);
            if (m_results.ok())
                markFresh();
        }
        return m_results;
    }

    const FetchDescriptor<T>& descriptor() const { return m_descriptor; }
    // A new filter or order (a search text typed); announces changed().
    void setDescriptor(FetchDescriptor<T> descriptor)
    {
        m_descriptor = std::move(descriptor);
        invalidate();
    }

private:
    FetchDescriptor<T> m_descriptor;
    Result<QList<T*>> m_results = QList<T*> {};
};
