#pragma once

#include "InvitationSources.h"

#include <QObject>

// The badge's count of invitations that wait for the signed-in user, summed
// over every kind. Main thread only.
class InvitationCount : public QObject
{
    Q_OBJECT

public:
    explicit InvitationCount(QList<InvitationSource> sources, QObject* parent = nullptr);

    int count() const { return m_count; }
    // Asks every kind again; the count changes when all of them answered.
    QCoro::Task<void> load();
    // Nobody is signed in any more: the count is 0 and a load under way is dropped.
    void reset();

Q_SIGNALS:
    void countChanged(int count);

private:
    QList<InvitationSource> m_sources;
    int m_count = 0;
    quint64 m_loads = 0;
};
