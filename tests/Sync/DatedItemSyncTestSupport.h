#pragma once

#include "SyncTestSupport.h"

#include "Veyrune/Platform/Backend/CancellationToken.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemKinds.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncContext.h"

#include <QUuid>

#include <gtest/gtest.h>

// A device whose sync runs the event and appointment domains.
class DatedItemDevice : public TestDevice
{
public:
    explicit DatedItemDevice(QUrl baseUrl = {})
        : TestDevice(std::move(baseUrl))
    {
        registry().add(std::make_shared<EventSyncDomain>());
        registry().add(std::make_shared<AppointmentSyncDomain>());
    }
};

// The pending invitation lists of the kind, whose rows differ by kind, so
// that one typed test covers both kinds.
template <typename Kind>
struct KindCalls;

template <>
struct KindCalls<EventKind>
{
    static auto pendingPartnerInvites(SyncService& s) { return s.invitations().fetchPendingEventInvites(); }
    static auto pendingAttendeeInvitations(SyncService& s)
    {
        return s.invitations().fetchPendingEventAttendeeInvitations();
    }
};

template <>
struct KindCalls<AppointmentKind>
{
    static auto pendingPartnerInvites(SyncService& s)
    {
        return s.invitations().fetchPendingAppointmentInvites();
    }
    static auto pendingAttendeeInvitations(SyncService& s)
    {
        return s.invitations().fetchPendingAppointmentAttendeeInvitations();
    }
};

using DatedItemKinds = ::testing::Types<EventKind, AppointmentKind>;

// Names the typed tests' cases "EventKind" and "AppointmentKind".
struct KindName
{
    template <typename Kind>
    static std::string GetName(int)
    {
        return Kind::title;
    }
};
