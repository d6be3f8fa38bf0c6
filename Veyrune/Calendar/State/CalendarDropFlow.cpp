#include "CalendarDropFlow.h"

#include "CalendarItemActions.h"
#include "CalendarScreenState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Calendar/CalendarKind.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Sync/SyncService.h"

#include <QPointer>

namespace {

const QString tag = QStringLiteral("[CalendarMainView]");

// Events and appointments confirm a new time on their sheet, so their
// attendees can be told why.
bool confirmsMoves(const CalendarKind& named)
{
    return !named.step && visitFamily(named.kind, [](auto family) { return decltype(family)::dated; });
}

// Every repeating item asks which occurrences a move means, even where the
// answer changes nothing (a reminder moves its one date either way): the user
// sees the same question for every series they drag.
bool asksAboutOccurrences(const DraggableCalendarEvent& payload)
{
    return payload.isRecurring;
}

// A daily piece resizes its whole item by as much as its moved edge.
std::pair<RescheduleHandler::Span, RescheduleHandler::Span> wholeSpans(
    const CalendarEventItem& item, const QDateTime& start, const QDateTime& end)
{
    const QDateTime itemEnd = item.endDate().value_or(item.startDate());
    const auto whole = item.wholeSpan().value_or(CalendarEventItem::Span { item.startDate(), itemEnd });
    return { { whole.start, whole.end },
        { whole.start.addSecs(item.startDate().secsTo(start)), whole.end.addSecs(itemEnd.secsTo(end)) } };
}

// Built outside the coroutines: GCC 12 cannot place string literals in a coroutine frame.
QString rescheduleFailedText(const BackendError& error)
{
    return QStringLiteral("The appointment keeps its start: ") + error.description();
}

// A drop shifts its record by the gap from the payload's start to the slot.
// Of a payload from outside, a start the calendar shows for that record (its
// block, a daily piece, an occurrence) is taken as it is; any other is
// replaced by the record's stored start, so the record lands on the slot the
// user pointed at.
DraggableCalendarEvent anchored(
    DraggableCalendarEvent payload, const QList<CalendarEventItem>& shown, const RescheduleHandler& handler)
{
    const qint64 second = payload.startDate.toSecsSinceEpoch();
    for (const CalendarEventItem& item : shown) {
        const DraggableCalendarEvent own = DraggableCalendarEvent::fromItem(item);
        if (own.originalId == payload.originalId && own.eventType == payload.eventType
            && own.startDate.toSecsSinceEpoch() == second)
            return payload;
    }
    if (const std::optional<QDateTime> stored = handler.storedStart(payload))
        payload.startDate = *stored;
    return payload;
}

void logDrop(const DraggableCalendarEvent& payload)
{
    Log::write(QStringLiteral("%1 performReschedule called for event type: %2, id: %3")
                   .arg(tag, payload.eventType.word(), uuidText(payload.originalId)));
}

// Once a drop is saved the calendar rebuilds and the writer asks for a sync;
// a drop that changed nothing does neither, so neither line is written.
void logRebuildAndSync()
{
    Log::write(tag + QStringLiteral(" Updating refresh trigger to force calendar refresh"));
    Log::write(tag + QStringLiteral(" Triggering sync after reschedule"));
}

void logLocalMove(const QUuid& id)
{
    Log::line(tag, Log::Marker::Nothing,
        QStringLiteral("The server does not have appointment %1 yet: moved here, sent with the next push")
            .arg(uuidText(id)));
}

QString failedTitle(CalendarItemActions::Action action)
{
    switch (action) {
    case CalendarItemActions::Action::split:
        return QStringLiteral("Couldn't Split");
    case CalendarItemActions::Action::merge:
        return QStringLiteral("Couldn't Merge");
    case CalendarItemActions::Action::remove:
        return QStringLiteral("Couldn't Delete");
    case CalendarItemActions::Action::previousWeek:
    case CalendarItemActions::Action::nextWeek:
        break;
    }
    return CalendarDropFlow::rescheduleFailedTitle();
}

} // namespace

CalendarDropFlow::CalendarDropFlow(AppEnvironment& env, CalendarScreenState& state, Questions questions,
    DeleteRecord deleteRecord, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_state(state)
    , m_writer(env, tag, AfterSave::Sync)
    , m_questions(std::move(questions))
    , m_deleteRecord(std::move(deleteRecord))
{ }

RescheduleHandler CalendarDropFlow::handler() const
{
    return RescheduleHandler(m_writer, m_state.sources());
}

QCoro::Task<std::optional<CalendarDropFlow::Occurrences>> CalendarDropFlow::occurrencesFor(
    DraggableCalendarEvent payload)
{
    if (!asksAboutOccurrences(payload))
        co_return Occurrences::thisOne;
    co_return co_await m_questions.occurrences();
}

QCoro::Task<Written> CalendarDropFlow::drop(
    DraggableCalendarEvent payload, QDateTime start, DraggableCalendarEvent::Origin origin)
{
    QPointer<CalendarDropFlow> self(this);
    const auto named = payload.eventType.kind();
    QString reason;
    if (named && confirmsMoves(*named)) {
        if (!asksAboutOccurrences(payload))
            co_return co_await movedFromSheet(std::move(payload), start, origin);
        // A series' sheet closes on its confirm: the question of occurrences follows it.
        RescheduleSheetState::Carry none;
        const std::optional<ConfirmedMove> confirmed
            = co_await m_questions.confirmMove(payload, start, std::move(none));
        if (!self || !confirmed)
            co_return Written::nothing();
        start = confirmed->start;
        reason = confirmed->reason.trimmed();
    }
    const auto occurrences = co_await occurrencesFor(payload);
    if (!self || !occurrences)
        co_return Written::nothing();
    Written written = co_await move(std::move(payload), start, reason, *occurrences, origin);
    if (!self)
        co_return written;
    co_return co_await told(std::move(written), rescheduleFailedTitle());
}

QCoro::Task<Written> CalendarDropFlow::movedFromSheet(
    DraggableCalendarEvent payload, QDateTime start, DraggableCalendarEvent::Origin origin)
{
    // The sheet shows a failure itself and may try again; the drop ends with its last try.
    auto outcome = std::make_shared<Written>(Written::nothing());
    // Made outside the coroutine's expressions: GCC 12 frees a function object built in one.
    RescheduleSheetState::Carry carry = carrierOf(this, payload, origin, outcome);
    co_await m_questions.confirmMove(payload, start, std::move(carry));
    co_return *outcome;
}

RescheduleSheetState::Carry CalendarDropFlow::carrierOf(QPointer<CalendarDropFlow> flow,
    const DraggableCalendarEvent& payload, DraggableCalendarEvent::Origin origin,
    const std::shared_ptr<Written>& outcome)
{
    return [flow, payload, origin, outcome](ConfirmedMove confirmed) {
        return carried(flow, payload, std::move(confirmed), origin, outcome);
    };
}

QCoro::Task<Written> CalendarDropFlow::carried(QPointer<CalendarDropFlow> flow,
    DraggableCalendarEvent payload, ConfirmedMove confirmed, DraggableCalendarEvent::Origin origin,
    std::shared_ptr<Written> outcome)
{
    if (!flow)
        co_return Written::nothing();
    *outcome = co_await flow->move(
        std::move(payload), confirmed.start, confirmed.reason.trimmed(), Occurrences::thisOne, origin);
    co_return *outcome;
}

QCoro::Task<Written> CalendarDropFlow::move(DraggableCalendarEvent payload, QDateTime start, QString reason,
    Occurrences occurrences, DraggableCalendarEvent::Origin origin)
{
    logDrop(payload);
    // The lists may have changed while a question was open, and the dropped
    // item may come from outside the range they were read for.
    m_state.rebuildHolding({ payload.originalId });
    if (origin == DraggableCalendarEvent::Origin::Outside)
        payload = anchored(std::move(payload), m_state.items(), handler());
    if (const auto serverMove = handler().serverMove(payload, start, occurrences))
        co_return co_await moveOnServer(*serverMove, reason, payload, start);
    Written written = handler().handleDrop(payload, start, occurrences);
    if (written.isSaved())
        logRebuildAndSync();
    co_return written;
}

QCoro::Task<Written> CalendarDropFlow::moveOnServer(
    RescheduleHandler::ServerMove move, QString reason, DraggableCalendarEvent payload, QDateTime start)
{
    QPointer<CalendarDropFlow> self(this);
    const auto moved = co_await m_env.sync.datedItems().reschedule(
        ItemKind::appointment, move.appointmentId, move.originalStart, move.newStart, reason);
    if (!self)
        co_return Written::nothing();
    m_state.rebuild();
    if (moved) {
        if (*moved == MailDelivery::NotSent)
            Q_EMIT movedWithoutNotice();
        co_return Written::saved();
    }
    // The server has no such appointment yet while this device's copy waits
    // to be sent (made or changed here): moved here, the push carries it.
    const LocalAppointment* held = recordWithId(m_state.sources().appointments, move.appointmentId);
    if (moved.error().isRowLevelSecurity() && held && held->pending()) {
        logLocalMove(move.appointmentId);
        co_return handler().handleDrop(payload, start, Occurrences::all);
    }
    // Nothing moved here either: the appointment keeps its start.
    co_return Written::failed(rescheduleFailedText(moved.error()));
}

QCoro::Task<Written> CalendarDropFlow::resize(CalendarEventItem item, QDateTime start, QDateTime end)
{
    QPointer<CalendarDropFlow> self(this);
    const DraggableCalendarEvent payload = DraggableCalendarEvent::fromItem(item);
    // A resized occurrence asks, as a moved one does, whether its series
    // changes length: resizing every occurrence unasked would change days the
    // user is not looking at.
    const auto occurrences = co_await occurrencesFor(payload);
    if (!self || !occurrences)
        co_return Written::nothing();
    const auto [before, after] = wholeSpans(item, start, end);
    // The record is read whole for its write; the views read most as values.
    m_state.rebuildHolding({ payload.originalId });
    co_return co_await told(
        handler().handleResize(payload, before, after, *occurrences), rescheduleFailedTitle());
}

QCoro::Task<Written> CalendarDropFlow::split(CalendarEventItem item, qint64 count, CalendarViewMode mode)
{
    co_return co_await told(CalendarItemActions::split(m_writer, item, count, mode),
        failedTitle(CalendarItemActions::Action::split));
}

QCoro::Task<Written> CalendarDropFlow::merge(CalendarEventItem item)
{
    co_return co_await told(
        CalendarItemActions::merge(m_writer, item), failedTitle(CalendarItemActions::Action::merge));
}

QCoro::Task<Written> CalendarDropFlow::remove(CalendarEventItem item)
{
    QPointer<CalendarDropFlow> self(this);
    // Asked only where one block stands for more than itself (a series, a
    // habit's every day, a split): deleting it takes all of them at once.
    const QString warning = CalendarItemActions::deleteWarning(item);
    if (!warning.isEmpty() && !co_await m_questions.confirmDelete(item, warning))
        co_return Written::nothing();
    if (!self)
        co_return Written::nothing();
    if (const auto record = CalendarItemActions::recordOf(item)) {
        // The deletion path tells the server first and reports its own failure.
        m_deleteRecord(record->kind, record->id);
        co_return Written::nothing();
    }
    m_state.rebuild();
    co_return co_await told(CalendarItemActions::removeStep(m_writer, m_state.sources(), item),
        failedTitle(CalendarItemActions::Action::remove));
}

QCoro::Task<Written> CalendarDropFlow::told(Written written, QString title)
{
    if (written.isFailed())
        co_await m_questions.inform(title, written.message());
    co_return written;
}
