#include "RescheduleHandler.h"

#include "RecordTraits.h"

#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/BlockSplitHandler.h"
#include "Veyrune/Sync/DatedStartRule.h"

namespace {

const QString tag = QStringLiteral("[EventRescheduleHandler]");

template <typename Model>
void stamp(Model& model)
{
    model.setUpdatedAt(Clock::now());
    model.setPending(true);
}

// A length in seconds from whole minutes; none for a non-positive or overflowing count.
std::optional<qint64> secondsOf(const std::optional<qint64>& minutes)
{
    qint64 seconds = 0;
    if (!minutes || *minutes <= 0 || __builtin_mul_overflow(*minutes, qint64(60), &seconds))
        return std::nullopt;
    return seconds;
}

template <typename Record>
std::pair<Record*, typename RecordTraits<Record>::Step*> stepWithId(
    const QList<Record*>& records, const QUuid& id)
{
    for (Record* record : records)
        for (auto* step : record->steps())
            if (step->localId() == id)
                return { record, step };
    return { nullptr, nullptr };
}

QString described(const std::optional<QDateTime>& time)
{
    return time ? time->toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000")) : QStringLiteral("nil");
}

} // namespace

std::pair<qint64, QString> durationTarget(qint64 minutes)
{
    if (minutes >= 60 && minutes % 60 == 0)
        return { minutes / 60, QStringLiteral("hours") };
    return { minutes, QStringLiteral("minutes") };
}

RescheduleHandler::RescheduleHandler(ModelContext& context, const CalendarSources& sources)
    : m_context(context)
    , m_sources(sources)
{ }

std::optional<RescheduleHandler::ServerMove> RescheduleHandler::serverMove(
    const DraggableCalendarEvent& payload, const QDateTime& newDate, Occurrences occurrences) const
{
    if (payload.eventType != u"appointment" || !newDate.isValid())
        return std::nullopt;
    const LocalAppointment* appointment = recordWithId(m_sources.appointments, payload.originalId);
    if (!appointment || !DatedStartRule::committed(*appointment)
        || (occurrences == Occurrences::thisOne && appointment->repeatsEnabled().value_or(false)))
        return std::nullopt;
    const QDateTime start = appointment->startDate()->addSecs(payload.startDate.secsTo(newDate));
    if (DatedStartRule::sameMinute(*appointment->startDate(), start))
        return std::nullopt;
    return ServerMove { appointment->localId(), *appointment->originalStartDate(), start };
}

bool RescheduleHandler::handleDrop(
    const DraggableCalendarEvent& payload, const QDateTime& newDate, Occurrences occurrences)
{
    if (!newDate.isValid())
        return false;
    const qint64 shift = payload.startDate.secsTo(newDate);
    if (moveBlock(payload.originalId, shift, secondsOf(payload.durationMinutes)))
        return true;
    const QString& type = payload.eventType;
    if (type == u"goal")
        return dropRecord(m_sources.goals, payload, shift, newDate, occurrences);
    if (type == u"task")
        return dropRecord(m_sources.tasks, payload, shift, newDate, occurrences);
    if (type == u"event")
        return dropRecord(m_sources.events, payload, shift, newDate, occurrences);
    if (type == u"appointment")
        return dropRecord(m_sources.appointments, payload, shift, newDate, occurrences);
    if (type == u"goalStep")
        return dropStep(m_sources.goals, payload, shift, newDate);
    if (type == u"taskStep")
        return dropStep(m_sources.tasks, payload, shift, newDate);
    if (type == u"eventStep")
        return dropStep(m_sources.events, payload, shift, newDate);
    if (type == u"appointmentStep")
        return dropStep(m_sources.appointments, payload, shift, newDate);
    if (type == u"reminder") {
        LocalReminder* reminder = recordWithId(m_sources.reminders, payload.originalId);
        if (!reminder)
            return false;
        reminder->setTargetDate(reminder->targetDate().addSecs(shift));
        stamp(*reminder);
    } else if (type == u"habit") {
        LocalHabit* habit = recordWithId(m_sources.habits, payload.originalId);
        if (!habit)
            return false;
        habit->setStartDate(newDate);
        stamp(*habit);
    } else if (type == u"odyssey") {
        LocalOdyssey* odyssey = recordWithId(m_sources.odysseys, payload.originalId);
        if (!odyssey)
            return false;
        const std::optional<QDateTime> start = odyssey->startDate();
        odyssey->setStartDate(start ? start->addSecs(shift) : newDate);
        if (start && odyssey->dueDate())
            odyssey->setDueDate(odyssey->dueDate()->addSecs(shift));
        stamp(*odyssey);
    } else {
        return false;
    }
    (void)m_context.save();
    return true;
}

bool RescheduleHandler::moveBlock(
    const QUuid& blockId, qint64 shift, const std::optional<qint64>& durationSeconds)
{
    auto blocks = m_context.fetch<LocalTimeBlock>(
        { .predicate = Predicate::equal(QStringLiteral("localId"), blockId), .sortBy = {}, .fetchLimit = 1 });
    if (!blocks.ok() || blocks.value().isEmpty())
        return false;
    LocalTimeBlock* block = blocks.value().first();
    const qint64 length = durationSeconds.value_or(block->startDate().secsTo(block->endDate()));
    block->setStartDate(block->startDate().addSecs(shift));
    block->setEndDate(block->startDate().addSecs(length));
    stamp(*block);
    (void)m_context.save();
    return true;
}

template <typename Record>
bool RescheduleHandler::dropRecord(const QList<Record*>& records, const DraggableCalendarEvent& payload,
    qint64 shift, const QDateTime& newDate, Occurrences occurrences)
{
    Record* record = recordWithId(records, payload.originalId);
    if (!record || (occurrences == Occurrences::thisOne && record->repeatsEnabled().value_or(false)))
        return false;
    const std::optional<QDateTime> oldStart = record->startDate();
    const QDateTime start = oldStart ? oldStart->addSecs(shift) : newDate;
    if constexpr (std::is_same_v<Record, LocalAppointment>)
        // Its first start is kept, and locks it on its screen.
        DatedStartRule::apply(*record, start);
    else
        record->setStartDate(start);
    const std::optional<qint64> length = secondsOf(payload.durationMinutes);
    if (length)
        record->setTargetDate(start.addSecs(*length));
    else if (oldStart && record->targetDate())
        record->setTargetDate(record->targetDate()->addSecs(shift));
    if constexpr (std::is_same_v<Record, LocalEvent>)
        record->setLifecycleStatus(QStringLiteral("scheduled"));
    else if constexpr (std::is_same_v<Record, LocalAppointment>)
        if (record->lifecycleStatus() != u"rescheduled")
            record->setLifecycleStatus(QStringLiteral("scheduled"));
    stamp(*record);
    // Saved before the split, so a split that cannot be made (too many
    // parts, parts too short) and rolls back leaves the move in place.
    (void)m_context.save();
    if (length && payload.splitCount && *payload.splitCount >= 2)
        (void)BlockSplitHandler(m_context).splitBlock(
            record->localId(), entityType<Record>(), *payload.splitCount, start, start.addSecs(*length));
    return true;
}

template <typename Record>
bool RescheduleHandler::dropStep(const QList<Record*>& records, const DraggableCalendarEvent& payload,
    qint64 shift, const QDateTime& newDate)
{
    constexpr bool logged = std::is_same_v<Record, LocalGoal>;
    const QString id = payload.originalId.toString(QUuid::WithoutBraces).toUpper();
    if (logged)
        Log::write(QStringLiteral("%1 Rescheduling goal step: %2 to %3").arg(tag, id, described(newDate)));
    auto [parent, step] = stepWithId(records, payload.originalId);
    if (!step) {
        if (logged)
            Log::write(QStringLiteral("%1 ERROR: Could not find goal step with id %2").arg(tag, id));
        return false;
    }
    const std::optional<QDateTime> oldStart = step->startDate();
    if (logged) {
        Log::write(
            QStringLiteral("%1 Found step '%2' in goal '%3'").arg(tag, step->title(), parent->title()));
        Log::write(QStringLiteral("%1 Setting startDate from %2 to %3")
                       .arg(tag, described(oldStart), described(newDate)));
    }
    step->setStartDate(oldStart ? oldStart->addSecs(shift) : newDate);
    stamp(*step);
    if (logged)
        Log::write(QStringLiteral("%1 ✅ Marked step as pending=true for sync").arg(tag));
    if (secondsOf(payload.durationMinutes)) {
        const auto [value, unit] = durationTarget(*payload.durationMinutes);
        step->setTargetDurationValue(value);
        step->setTargetDurationUnit(unit);
    }
    stamp(*parent);
    const auto saved = m_context.save();
    if (!logged)
        return true;
    if (saved.ok())
        Log::write(QStringLiteral("%1 Successfully saved step with startDate: %2")
                       .arg(tag, described(step->startDate())));
    else
        Log::write(QStringLiteral("%1 ERROR saving: %2").arg(tag, saved.error().message));
    return true;
}

bool RescheduleHandler::handleResize(
    const DraggableCalendarEvent& payload, const Span& before, const Span& after, Occurrences occurrences)
{
    if (!after.start.isValid() || !after.end.isValid() || after.end < after.start)
        return false;
    if (resizeBlock(payload.originalId, after))
        return true;
    const QString& type = payload.eventType;
    if (type == u"goal")
        return resizeRecord(m_sources.goals, payload.originalId, before, after, occurrences);
    if (type == u"task")
        return resizeRecord(m_sources.tasks, payload.originalId, before, after, occurrences);
    if (type == u"event")
        return resizeRecord(m_sources.events, payload.originalId, before, after, occurrences);
    if (type == u"appointment")
        return resizeRecord(m_sources.appointments, payload.originalId, before, after, occurrences);
    if (type == u"goalStep")
        return resizeStep(m_sources.goals, payload.originalId, after);
    if (type == u"taskStep")
        return resizeStep(m_sources.tasks, payload.originalId, after);
    if (type == u"eventStep")
        return resizeStep(m_sources.events, payload.originalId, after);
    if (type == u"appointmentStep")
        return resizeStep(m_sources.appointments, payload.originalId, after);
    return false;
}

bool RescheduleHandler::resizeBlock(const QUuid& blockId, const Span& after)
{
    auto blocks = m_context.fetch<LocalTimeBlock>(
        { .predicate = Predicate::equal(QStringLiteral("localId"), blockId), .sortBy = {}, .fetchLimit = 1 });
    if (!blocks.ok() || blocks.value().isEmpty())
        return false;
    LocalTimeBlock* block = blocks.value().first();
    block->setStartDate(after.start);
    block->setEndDate(after.end);
    stamp(*block);
    (void)m_context.save();
    return true;
}

template <typename Record>
bool RescheduleHandler::resizeRecord(const QList<Record*>& records, const QUuid& id, const Span& before,
    const Span& after, Occurrences occurrences)
{
    Record* record = recordWithId(records, id);
    if (!record || (occurrences == Occurrences::thisOne && record->repeatsEnabled().value_or(false)))
        return false;
    // The series start moves by as much as the occurrence's, never onto it.
    const QDateTime start
        = record->startDate().value_or(before.start).addSecs(before.start.secsTo(after.start));
    const qint64 length = after.start.secsTo(after.end);
    record->setStartDate(start);
    record->setTargetDate(start.addSecs(length));
    if (const qint64 minutes = length / 60; minutes >= 1) {
        const auto [value, unit] = durationTarget(minutes);
        record->setTargetDurationValue(value);
        record->setTargetDurationUnit(unit);
    }
    stamp(*record);
    (void)m_context.save();
    return true;
}

template <typename Record>
bool RescheduleHandler::resizeStep(const QList<Record*>& records, const QUuid& stepId, const Span& after)
{
    auto [parent, step] = stepWithId(records, stepId);
    if (!step)
        return false;
    step->setStartDate(after.start);
    const auto [value, unit] = durationTarget(after.start.secsTo(after.end) / 60);
    step->setTargetDurationValue(value);
    step->setTargetDurationUnit(unit);
    // The step's own row changed, so it goes to the server too.
    stamp(*step);
    stamp(*parent);
    (void)m_context.save();
    return true;
}
