#include "InvitationSources.h"

#include "Veyrune/Sync/SyncService.h"

#include <QPointer>

namespace {

// Its arguments live in the coroutine, so the count outlives the source that started it.
template <typename Fetch>
QCoro::Task<BackendResult<int>> countInvitations(QPointer<SyncService> sync, Fetch fetch)
{
    if (!sync)
        co_return BackendError::cancelled();
    const auto invitations = co_await fetch(*sync);
    if (!invitations)
        co_return invitations.error();
    co_return int(invitations->size());
}

template <typename Fetch>
InvitationSource countOf(SyncService& sync, Fetch fetch)
{
    return [sync = QPointer<SyncService>(&sync), fetch] { return countInvitations(sync, fetch); };
}

} // namespace

QList<InvitationSource> standardInvitationSources(SyncService& sync)
{
    return {
        countOf(sync, [](SyncService& s) { return s.invitations().fetchPendingPartnerInvites(); }),
        countOf(sync, [](SyncService& s) { return s.invitations().fetchPendingTeamInvites(); }),
        countOf(sync, [](SyncService& s) { return s.invitations().fetchPendingAppointmentInvites(); }),
        countOf(sync, [](SyncService& s) { return s.invitations().fetchPendingEventInvites(); }),
        countOf(sync, [](SyncService& s) { return s.invitations().fetchPendingEventAttendeeInvitations(); }),
        countOf(sync,
            [](SyncService& s) { return s.invitations().fetchPendingAppointmentAttendeeInvitations(); }),
    };
}
