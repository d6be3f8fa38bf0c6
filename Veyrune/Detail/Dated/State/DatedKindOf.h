#pragma once

#include "DatedKind.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/State/DetailItemOf.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/DatedStartRule.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemKinds.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/SyncService.h"

#include <type_traits>

template <typename Kind>
class DatedKindOf final : public DatedKind
{
public:
    using Item = typename Kind::Item;
    using Attendee = typename Kind::Attendee;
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
    bool applyStart(DetailItem& item, const std::optional<QDateTime>& start) const override
    {
        return DatedStartRule::apply(of(item), start);
    }
    bool startCommitted(DetailItem& item) const override { return DatedStartRule::committed(of(item)); }
    bool locksCommittedStart() const override { return !IsEvent; }
    bool opensAttendees() const override { return !IsEvent; }
    bool clearsDescriptionUntilFocused() const override { return !IsEvent; }
    QString endedLine() const override
    {
        return IsEvent ? QStringLiteral("Event ended") : QStringLiteral(" Appointment ended");
    }

    QList<AttendeeCard> attendees(QUuid itemId) const override
    {
        QList<AttendeeCard> cards;
        for (const Attendee* row : StoreRows::where<Attendee>(m_env.modelContext,
                 Predicate::equal(DatedItemNames<Kind>::itemProperty(), QVariant::fromValue(itemId))))
            cards.append({ row->localId(), row->userId(), row->name(), row->email(), row->phone(),
                row->mailingAddress(), row->note(), row->rsvpStatus() });
        return cards;
    }
    void addAttendee(QUuid itemId, const AttendeeCard& card) const override
    {
        auto* row = m_env.modelContext.template create<Attendee>(
            card.id, itemId, card.userId, card.name, card.email, card.phone, card.mailingAddress, card.note);
        row->setRsvpStatus(QStringLiteral("pending"));
        row->setInvitedAt(Clock::now());
        row->setUpdatedAt(Clock::now());
        row->setPending(true);
    }
    bool recordReply(QUuid attendeeId, const QString& reply) const override
    {
        Attendee* row = StoreRows::byIds<Attendee>(m_env.modelContext, { attendeeId }).value(attendeeId);
        if (!row)
            return false;
        row->updateRSVPStatus(reply);
        return true;
    }
    std::optional<QUuid> foreignServerId(QUuid attendeeId) const override
    {
        const Attendee* row
            = StoreRows::byIds<Attendee>(m_env.modelContext, { attendeeId }).value(attendeeId);
        if (!row || !row->serverId() || *row->serverId() == row->localId())
            return std::nullopt;
        return row->serverId();
    }
    std::optional<QUuid> removeAttendee(QUuid attendeeId) const override
    {
        Attendee* row = StoreRows::byIds<Attendee>(m_env.modelContext, { attendeeId }).value(attendeeId);
        if (!row)
            return std::nullopt;
        const QUuid serverId = row->serverId().value_or(row->localId());
        m_env.modelContext.remove(row);
        return serverId;
    }
    QCoro::Task<BackendResult<void>> deleteAttendeeOnServer(QUuid serverId) const override
    {
        const QString table = DatedItemNames<Kind>::attendees();
        QueryBuilder removal = m_env.backend.from(table);
        removal.remove().eq(QStringLiteral("id"), serverId);
        // A row never sent is not there: removing nothing is no failure.
        const BackendResult<QJsonValue> removed = co_await removal.execute();
        if (!removed)
            co_return removed.error();
        co_return BackendResult<void> {};
    }

    QCoro::Task<BackendResult<MailDelivery>> cancel(QUuid itemId, QString reason) const override
    {
        co_return co_await m_env.sync.datedItems().cancel(Kind::itemKind, itemId, reason);
    }
    QCoro::Task<BackendResult<MailDelivery>> reschedule(
        QUuid itemId, QDateTime originalStart, QDateTime newStart, QString reason) const override
    {
        co_return co_await m_env.sync.datedItems().reschedule(
            Kind::itemKind, itemId, originalStart, newStart, reason);
    }
    QCoro::Task<AttendeeInvitations> inviteAttendees(QUuid itemId) const override
    {
        co_return co_await m_env.sync.datedItems().sendAttendeeInvitations(Kind::itemKind, itemId);
    }

private:
    static Item& of(DetailItem& item) { return static_cast<DetailItemOf<Item>&>(item).item(); }

    AppEnvironment& m_env;
};
