#pragma once

#include "DatedKind.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/State/DetailItemOf.h"
#include "Veyrune/Sync/DatedItemKinds.h"
#include "Veyrune/Sync/SyncService.h"

#include <type_traits>

template <typename Kind>
class DatedKindOf final : public DatedKind
{
public:
    using Item = typename Kind::Item;
    static constexpr bool IsEvent = std::is_same_v<Kind, EventKind>;

    explicit DatedKindOf(AppEnvironment& env)
        : m_env(env)
    { }

    QString word() const override { return DatedItemNames<Kind>::word(); }

    std::optional<QString> location(DetailItem& item) const override { return of(item).location(); }
    void setLocation(DetailItem& item, const std::optional<QString>& location) const override
    {
        of(item).setLocation(location);
    }
    bool checklistContributorsOnly(DetailItem& item) const override
    {
        return of(item).checklistContributorsOnly();
    }
    void setChecklistContributorsOnly(DetailItem& item, bool only) const override
    {
        of(item).setChecklistContributorsOnly(only);
    }
    std::optional<QDateTime> originalStartDate(DetailItem& item) const override
    {
        return of(item).originalStartDate();
    }
    void setOriginalStartDate(DetailItem& item, const std::optional<QDateTime>& date) const override
    {
        of(item).setOriginalStartDate(date);
    }

    QCoro::Task<BackendResult<MailDelivery>> cancel(QUuid itemId, QString reason) const override
    {
        if constexpr (IsEvent)
            co_return co_await m_env.sync.cancelEvent(itemId, reason);
        else
            co_return co_await m_env.sync.cancelAppointment(itemId, reason);
    }
    QCoro::Task<AttendeeInvitations> inviteAttendees(QUuid itemId) const override
    {
        if constexpr (IsEvent)
            co_return co_await m_env.sync.sendEventAttendeeInvitations(itemId);
        else
            co_return co_await m_env.sync.sendAppointmentAttendeeInvitations(itemId);
    }

private:
    static Item& of(DetailItem& item) { return static_cast<DetailItemOf<Item>&>(item).item(); }

    AppEnvironment& m_env;
};
