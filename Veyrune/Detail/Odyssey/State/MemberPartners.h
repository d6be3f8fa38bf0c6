#pragma once

#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QUuid>

#include <functional>

class PartnerCalls;

// The partners of an odyssey's members as their cards show them: read from
// the server each time a card opens, kept while the screen lives. A closed
// card keeps its list; a failed read keeps the list it had; of two reads of
// one member the newer wins, whichever answers last: the older one's answer
// may be from before a change the newer one saw.
class MemberPartners : public QObject
{
    Q_OBJECT

public:
    using Fetch = std::function<QCoro::Task<BackendResult<QList<PartnerLink>>>(ItemKind, QUuid)>;

    // Over the sync engine's per-kind partner reads.
    static Fetch over(PartnerCalls& calls);

    explicit MemberPartners(Fetch fetch, QObject* parent = nullptr);

    // The member's last list read; none before the first answer.
    const QList<PartnerLink>* of(const QUuid& itemId) const;
    QCoro::Task<void> load(ItemKind kind, QUuid itemId);

Q_SIGNALS:
    void changed(QUuid itemId);

private:
    Fetch m_fetch;
    QHash<QUuid, QList<PartnerLink>> m_lists;
    QHash<QUuid, quint64> m_latest;
    quint64 m_generation = 0;
};
