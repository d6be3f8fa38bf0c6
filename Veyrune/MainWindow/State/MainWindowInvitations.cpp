#include "MainWindowState.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QPointer>

#include <vector>

// The badge's count of invitations that wait for the user. Every kind is
// asked at once; one that fails keeps the badge as it was, since a count
// that left a kind out (or a 0) would tell the user something untrue.
QCoro::Task<void> MainWindowState::loadPendingInvitationsCount()
{
    QPointer<MainWindowState> self(this);
    const quint64 load = ++m_invitationLoads;
    std::vector<QCoro::Task<BackendResult<int>>> counts;
    for (const InvitationSource& source : std::as_const(m_invitationSources))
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
    if (load != m_invitationLoads || total == m_pendingInvitations)
        co_return;
    m_pendingInvitations = total;
    Q_EMIT pendingInvitationsCountChanged(total);
}
