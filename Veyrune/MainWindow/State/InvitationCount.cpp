#include "InvitationCount.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QPointer>

#include <vector>

InvitationCount::InvitationCount(QList<InvitationSource> sources, QObject* parent)
    : QObject(parent)
    , m_sources(std::move(sources))
{ }

// Every kind is asked at once; one that fails keeps the badge as it was,
// since a count that left a kind out (or a 0) would tell the user something
// untrue.
QCoro::Task<void> InvitationCount::load()
{
    QPointer<InvitationCount> self(this);
    const quint64 load = ++m_loads;
    std::vector<QCoro::Task<BackendResult<int>>> counts;
    for (const InvitationSource& source : std::as_const(m_sources))
        counts.push_back(source());
    int total = 0;
    for (QCoro::Task<BackendResult<int>>& count : counts) {
        const BackendResult<int> result = co_await std::move(count);
        if (!self)
            co_return;
        if (!result) {
            Log::line(u"[ContentView]", {},
                QStringLiteral("Error loading pending invitations count: ") + result.error().description());
            co_return;
        }
        total += *result;
    }
    // A later load, or a sign-out's reset, has the newer answer.
    if (load != m_loads || total == m_count)
        co_return;
    m_count = total;
    Q_EMIT countChanged(total);
}

void InvitationCount::reset()
{
    ++m_loads;
    if (m_count == 0)
        return;
    m_count = 0;
    Q_EMIT countChanged(0);
}
