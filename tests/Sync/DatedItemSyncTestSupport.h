#pragma once

#include "SyncTestSupport.h"

#include "Veyrune/Platform/Backend/CancellationToken.h"
#include "Veyrune/Sync/DatedItemKinds.h"
#include "Veyrune/Sync/DatedItemSyncDomain.h"
#include "Veyrune/Sync/SyncContext.h"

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

    SyncContext cycle(const QUuid& userId)
    {
        return SyncContext { context(), client(), defaults(), userId, std::nullopt, {},
            CancellationToken {} };
    }

    template <typename T>
    T* find(const QUuid& id)
    {
        auto found = context().fetchUnique<T>(QVariant::fromValue(id));
        return found ? *found : nullptr;
    }

    template <typename T>
    QList<T*> all()
    {
        auto fetched = context().fetch<T>();
        return fetched ? *fetched : QList<T*> {};
    }

    void syncNow() { runToEnd(service().sync(SyncService::Force::Yes)); }
};

// The forwarders of SyncService under the kind's names, so that one typed
// test covers both kinds.
template <typename Kind>
struct KindCalls;

template <>
struct KindCalls<EventKind>
{
    static auto createPartnerInvite(SyncService& s, QUuid id, QString email, QString role)
    {
        return s.createEventPartnerInvite(id, email, role);
    }
    static auto acceptPartnerInvite(SyncService& s, QUuid invite)
    {
        return s.invitations().acceptPartnerInvite(ItemKind::event, invite);
    }
    static auto pendingPartnerInvites(SyncService& s) { return s.invitations().fetchPendingEventInvites(); }
    static auto pendingAttendeeInvitations(SyncService& s)
    {
        return s.invitations().fetchPendingEventAttendeeInvitations();
    }
    static auto acceptAttendeeInvitation(SyncService& s, QUuid invite)
    {
        return s.invitations().acceptAttendeeInvitation(ItemKind::event, invite);
    }
    static auto inviteAttendees(SyncService& s, QUuid id) { return s.sendEventAttendeeInvitations(id); }
    static auto cancel(SyncService& s, QUuid id, QString reason) { return s.cancelEvent(id, reason); }
    static auto reschedule(SyncService& s, QUuid id, QDateTime from, QDateTime to, QString reason)
    {
        return s.rescheduleEvent(id, from, to, reason);
    }
    static auto softDeleteItem(SyncService& s, QUuid id) { return s.softDeleteEvent(id); }
    static auto softDeleteNote(SyncService& s, QUuid note) { return s.softDeleteEventNote(note); }
};

template <>
struct KindCalls<AppointmentKind>
{
    static auto createPartnerInvite(SyncService& s, QUuid id, QString email, QString role)
    {
        return s.createAppointmentPartnerInvite(id, email, role);
    }
    static auto acceptPartnerInvite(SyncService& s, QUuid invite)
    {
        return s.invitations().acceptPartnerInvite(ItemKind::appointment, invite);
    }
    static auto pendingPartnerInvites(SyncService& s)
    {
        return s.invitations().fetchPendingAppointmentInvites();
    }
    static auto pendingAttendeeInvitations(SyncService& s)
    {
        return s.invitations().fetchPendingAppointmentAttendeeInvitations();
    }
    static auto acceptAttendeeInvitation(SyncService& s, QUuid invite)
    {
        return s.invitations().acceptAttendeeInvitation(ItemKind::appointment, invite);
    }
    static auto inviteAttendees(SyncService& s, QUuid id) { return s.sendAppointmentAttendeeInvitations(id); }
    static auto cancel(SyncService& s, QUuid id, QString reason) { return s.cancelAppointment(id, reason); }
    static auto reschedule(SyncService& s, QUuid id, QDateTime from, QDateTime to, QString reason)
    {
        return s.rescheduleAppointment(id, from, to, reason);
    }
    static auto softDeleteItem(SyncService& s, QUuid id) { return s.softDeleteAppointment(id); }
    static auto softDeleteNote(SyncService& s, QUuid note) { return s.softDeleteAppointmentNote(note); }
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
