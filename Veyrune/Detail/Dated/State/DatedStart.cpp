#include "DatedStart.h"

#include "DatedDetailState.h"

#include "Veyrune/Detail/State/DateDraft.h"
#include "Veyrune/Detail/State/DetailItem.h"
#include "Veyrune/Detail/State/GuardedItemDate.h"
#include "Veyrune/Detail/State/PlanDates.h"
#include "Veyrune/Platform/Backend/BackendError.h"
#include "Veyrune/Sync/DatedStartRule.h"

#include <QPointer>

DatedStart::DatedStart(DatedDetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{ }

bool DatedStart::locked()
{
    DetailItem* item = m_state.item();
    return item && m_state.datedKind().locksCommittedStart()
        && m_state.datedKind().originalStartDate(*item).has_value();
}

void DatedStart::set(const std::optional<QDateTime>& start)
{
    m_state.edit([this, &start](DetailItem& item) { m_state.datedKind().applyStart(item, start); });
}

void DatedStart::setToday()
{
    set(DateDraft::startOfToday());
}

void DatedStart::setTomorrow()
{
    set(DateDraft::startOfTomorrow());
}

void DatedStart::pick(const QDate& day)
{
    GuardedItemDate& start = m_state.dates().start();
    set(DateDraft::withTimeOf(day, start.draft().pickerValue(start.stored())));
}

void DatedStart::pickTime(const QDateTime& moment)
{
    set(moment);
}

void DatedStart::clear()
{
    set(std::nullopt);
    m_state.dates().start().draft().set(std::nullopt);
    m_state.dates().start().setOpen(false);
}

std::optional<QDateTime> DatedStart::currentStart()
{
    DetailItem* item = m_state.item();
    return item ? item->times().startDate : std::nullopt;
}

void DatedStart::openSheet()
{
    m_newStart = currentStart();
    m_error.reset();
    Q_EMIT changed();
    Q_EMIT sheetRequested();
}

void DatedStart::setNewStart(const QDateTime& start)
{
    if (m_newStart == start)
        return;
    m_newStart = start;
    Q_EMIT changed();
}

void DatedStart::setReason(const QString& reason)
{
    if (reason == m_reason)
        return;
    m_reason = reason;
    Q_EMIT changed();
}

int DatedStart::attendeeCount()
{
    return static_cast<int>(m_state.datedKind().attendees(m_state.itemId()).size());
}

void DatedStart::finish(const QString& notice)
{
    m_rescheduling = false;
    m_reason.clear();
    m_newStart.reset();
    m_error.reset();
    Q_EMIT changed();
    Q_EMIT rescheduled(notice);
}

QCoro::Task<bool> DatedStart::confirm()
{
    if (!canConfirm())
        co_return false;
    DetailItem* item = m_state.item();
    if (!item) {
        m_error = QStringLiteral("This %1 is no longer here.").arg(m_state.datedKind().word());
        Q_EMIT changed();
        co_return false;
    }
    const QDateTime start = *m_newStart;
    const DatedKind& kind = m_state.datedKind();
    const std::optional<QDateTime> current = item->times().startDate;
    if (!kind.locksCommittedStart() || !kind.startCommitted(*item)) {
        set(start);
        finish({});
        co_return true;
    }
    const QDateTime original = *kind.originalStartDate(*item);
    // The start it has is no change while it is still the first one; once it
    // was moved, confirming it sends the move again with the new reason.
    if (DatedStartRule::sameMinute(*current, start) && DatedStartRule::sameMinute(original, start)) {
        finish({});
        co_return true;
    }
    QPointer<DatedStart> self(this);
    const QUuid itemId = m_state.itemId();
    const QString title = m_state.kindTitle();
    m_rescheduling = true;
    m_error.reset();
    Q_EMIT changed();
    const auto moved = co_await kind.reschedule(itemId, original, start, m_reason.trimmed());
    if (!self)
        co_return false;
    if (!moved) {
        m_rescheduling = false;
        m_error = QStringLiteral("The %1 could not be rescheduled: %2")
                      .arg(title.toLower(), moved.error().description());
        Q_EMIT changed();
        co_return false;
    }
    finish(*moved == MailDelivery::Sent
            ? QString()
            : QStringLiteral("%1 rescheduled, but the attendees could not be e-mailed.").arg(title));
    co_return true;
}
