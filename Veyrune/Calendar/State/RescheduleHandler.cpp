#include "RescheduleHandler.h"

#include "RecordTraits.h"

#include "CalendarKindRules.h"
#include "Veyrune/Calendar/CalendarKind.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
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

// A shifted start on the nearest whole minute, which is the slot's: a start
// stored with seconds (made at the clock's time) would otherwise carry them,
// and a second's fraction lost on the way, to every slot.
QDateTime onTheMinute(const QDateTime& start)
{
    const QDateTime rounded = start.addSecs(30);
    QDateTime snapped = rounded;
    snapped.setTime(QTime(rounded.time().hour(), rounded.time().minute()));
    return snapped;
}

// Whether moving this one occurrence would move a series: the kinds with
// steps (goals, tasks, events, appointments) ask which occurrences a move
// means; the others move as they are.
template <typename Family>
bool movesASeries(const typename Family::Item& record, RescheduleHandler::Occurrences occurrences)
{
    if constexpr (std::is_void_v<typename Family::Step>)
        return false;
    else
        return occurrences == RescheduleHandler::Occurrences::thisOne
            && record.repeatsEnabled().value_or(false);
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

// The backend's move of a committed start by the drop's shift; none when the
// drop is the store's to write (a first start, one occurrence of a series,
// the same minute).
template <typename Family>
std::optional<RescheduleHandler::ServerMove> startMovedByServer(const CalendarSources& sources,
    const DraggableCalendarEvent& payload, const QDateTime& newDate,
    RescheduleHandler::Occurrences occurrences)
{
    const auto* record = recordWithId(sources.recordsOf<typename Family::Item>(), payload.originalId);
    if (!record || !DatedStartRule::committed(*record) || movesASeries<Family>(*record, occurrences))
        return std::nullopt;
    const QDateTime start = onTheMinute(record->startDate()->addSecs(payload.startDate.secsTo(newDate)));
    if (DatedStartRule::sameMinute(*record->startDate(), start))
        return std::nullopt;
    return RescheduleHandler::ServerMove { record->localId(), *record->originalStartDate(), start };
}

} // namespace

// Whole hours only where the minutes make them: 90 minutes stay 90 minutes
// rather than one hour, so a dropped or resized step keeps all its time.
std::pair<qint64, QString> durationTarget(qint64 minutes)
{
    if (minutes >= 60 && minutes % 60 == 0)
        return { minutes / 60, QStringLiteral("hours") };
    return { minutes, QStringLiteral("minutes") };
}

RescheduleHandler::RescheduleHandler(StoreWrite writer, const CalendarSources& sources)
    : m_writer(std::move(writer))
    , m_sources(sources)
{ }

RescheduleHandler::RescheduleHandler(ModelContext& context, const CalendarSources& sources)
    : RescheduleHandler(StoreWrite(context, tag, AfterSave::NextSync), sources)
{ }

std::optional<RescheduleHandler::ServerMove> RescheduleHandler::serverMove(
    const DraggableCalendarEvent& payload, const QDateTime& newDate, Occurrences occurrences) const
{
    const auto named = payload.eventType.kind();
    if (!named || named->step || !newDate.isValid())
        return std::nullopt;
    return visitFamily(named->kind, [&](auto family) -> std::optional<ServerMove> {
        using Family = decltype(family);
        if constexpr (CalendarKindRules<Family::kind>::serverMovesStart)
            return startMovedByServer<Family>(m_sources, payload, newDate, occurrences);
        else
            return std::nullopt;
    });
}

std::optional<QDateTime> RescheduleHandler::storedStart(const DraggableCalendarEvent& payload) const
{
    const auto named = payload.eventType.kind();
    if (!named)
        return std::nullopt;
    if (const LocalTimeBlock* block = blockWithId(payload.originalId))
        return block->startDate();
    return visitFamily(named->kind, [&](auto family) -> std::optional<QDateTime> {
        using Family = decltype(family);
        using Record = typename Family::Item;
        if (named->step) {
            if constexpr (!std::is_void_v<typename Family::Step>) {
                const auto found = stepWithId(m_sources.recordsOf<Record>(), payload.originalId);
                return found.second ? found.second->startDate() : std::nullopt;
            }
            return std::nullopt;
        }
        const Record* record = recordWithId(m_sources.recordsOf<Record>(), payload.originalId);
        if (!record)
            return std::nullopt;
        if constexpr (CalendarKindRules<Family::kind>::datedByTarget)
            return record->targetDate();
        else
            return record->startDate();
    });
}

Written RescheduleHandler::handleDrop(
    const DraggableCalendarEvent& payload, const QDateTime& newDate, Occurrences occurrences)
{
    // The kind is checked before anything is written, blocks included.
    const auto named = payload.eventType.kind();
    if (!named || !newDate.isValid())
        return Written::nothing();
    const qint64 shift = payload.startDate.secsTo(newDate);
    if (Written moved = moveBlock(payload.originalId, shift, secondsOf(payload.durationMinutes));
        moved.outcome() != Written::Outcome::nothing)
        return moved;
    const Move move { payload, shift, newDate, occurrences };
    return visitFamily(named->kind, [&](auto family) {
        using Family = decltype(family);
        if (!named->step)
            return dropRecord<Family>(move);
        if constexpr (!std::is_void_v<typename Family::Step>)
            return dropStep<Family>(move);
        return Written::nothing();
    });
}

LocalTimeBlock* RescheduleHandler::blockWithId(const QUuid& blockId) const
{
    auto blocks = m_writer.context().fetch<LocalTimeBlock>(
        { .predicate = Predicate::equal(QStringLiteral("localId"), blockId), .sortBy = {}, .fetchLimit = 1 });
    return blocks.ok() && !blocks.value().isEmpty() ? blocks.value().first() : nullptr;
}

Written RescheduleHandler::moveBlock(
    const QUuid& blockId, qint64 shift, const std::optional<qint64>& durationSeconds)
{
    LocalTimeBlock* block = blockWithId(blockId);
    if (!block)
        return Written::nothing();
    return m_writer.write([&] {
        const qint64 length = durationSeconds.value_or(block->startDate().secsTo(block->endDate()));
        block->setStartDate(onTheMinute(block->startDate().addSecs(shift)));
        block->setEndDate(block->startDate().addSecs(length));
        stamp(*block);
    });
}

template <typename Family>
Written RescheduleHandler::dropRecord(const Move& move)
{
    using Record = typename Family::Item;
    Record* record = recordWithId(m_sources.recordsOf<Record>(), move.payload.originalId);
    if (!record || movesASeries<Family>(*record, move.occurrences))
        return Written::nothing();
    if constexpr (CalendarKindRules<Family::kind>::datedByTarget) {
        return m_writer.write([&] {
            record->setTargetDate(onTheMinute(record->targetDate().addSecs(move.shift)));
            stamp(*record);
        });
    } else if constexpr (CalendarKindRules<Family::kind>::entriesFromStart) {
        // A habit's entries are made up from its start for every day: moving
        // the start to one entry's new place would take away every day before
        // it, so an entry is not moved at all.
        Log::line(tag, Log::Marker::Nothing,
            QStringLiteral("Habit %1 keeps its start: its entries are not moved one by one")
                .arg(uuidText(record->localId())));
        return Written::nothing();
    } else if constexpr (CalendarKindRules<Family::kind>::spansToDueDate) {
        return m_writer.write([&] {
            const std::optional<QDateTime> start = record->startDate();
            const QDateTime moved = start ? onTheMinute(start->addSecs(move.shift)) : move.newDate;
            record->setStartDate(moved);
            if (start && record->dueDate())
                record->setDueDate(record->dueDate()->addSecs(start->secsTo(moved)));
            stamp(*record);
        });
    } else {
        const std::optional<QDateTime> oldStart = record->startDate();
        const QDateTime start = oldStart ? onTheMinute(oldStart->addSecs(move.shift)) : move.newDate;
        const std::optional<qint64> length = secondsOf(move.payload.durationMinutes);
        const Written written = m_writer.write([&] {
            if constexpr (CalendarKindRules<Family::kind>::keepsFirstStart)
                // Its first start is kept, and locks it on its screen.
                DatedStartRule::apply(*record, start);
            else
                record->setStartDate(start);
            if (length)
                record->setTargetDate(start.addSecs(*length));
            else if (oldStart && record->targetDate())
                record->setTargetDate(record->targetDate()->addSecs(oldStart->secsTo(start)));
            if constexpr (Family::dated)
                if (!CalendarKindRules<Family::kind>::keepsFirstStart
                    || record->lifecycleStatus() != u"rescheduled")
                    record->setLifecycleStatus(QStringLiteral("scheduled"));
            stamp(*record);
        });
        // Saved before the split, so a split that cannot be made (too many
        // parts, parts too short) and rolls back leaves the move in place.
        if (written.isSaved() && length && move.payload.splitCount && *move.payload.splitCount >= 2) {
            const auto split = BlockSplitHandler(m_writer.context())
                                   .splitBlock(record->localId(), entityType<Record>(),
                                       *move.payload.splitCount, start, start.addSecs(*length));
            if (!split)
                Log::line(tag, Log::Marker::Failed,
                    QStringLiteral("The moved %1 %2 was not split")
                        .arg(entityType<Record>(), uuidText(record->localId())));
        }
        return written;
    }
}

template <typename Family>
Written RescheduleHandler::dropStep(const Move& move)
{
    using Record = typename Family::Item;
    constexpr QStringView word = CalendarKindRules<Family::kind>::rescheduleLogWord;
    constexpr bool logged = !word.isEmpty();
    const QString id = uuidText(move.payload.originalId);
    if (logged)
        Log::write(
            QStringLiteral("%1 Rescheduling %2 step: %3 to %4").arg(tag, word, id, described(move.newDate)));
    auto [parent, step] = stepWithId(m_sources.recordsOf<Record>(), move.payload.originalId);
    if (!step) {
        if (logged)
            Log::write(QStringLiteral("%1 ERROR: Could not find %2 step with id %3").arg(tag, word, id));
        return Written::nothing();
    }
    const std::optional<QDateTime> oldStart = step->startDate();
    if (logged) {
        Log::write(
            QStringLiteral("%1 Found step '%2' in %3 '%4'").arg(tag, step->title(), word, parent->title()));
        Log::write(QStringLiteral("%1 Setting startDate from %2 to %3")
                       .arg(tag, described(oldStart), described(move.newDate)));
    }
    const Written written = m_writer.write([&] {
        step->setStartDate(oldStart ? onTheMinute(oldStart->addSecs(move.shift)) : move.newDate);
        stamp(*step);
        if (logged)
            Log::line(tag, Log::Marker::Done, QStringLiteral("Marked step as pending=true for sync"));
        if (secondsOf(move.payload.durationMinutes)) {
            const auto [value, unit] = durationTarget(*move.payload.durationMinutes);
            step->setTargetDurationValue(value);
            step->setTargetDurationUnit(unit);
        }
        stamp(*parent);
    });
    if (logged && written.isSaved())
        Log::write(QStringLiteral("%1 Successfully saved step with startDate: %2")
                       .arg(tag, described(step->startDate())));
    return written;
}

Written RescheduleHandler::handleResize(
    const DraggableCalendarEvent& payload, const Span& before, const Span& after, Occurrences occurrences)
{
    const auto named = payload.eventType.kind();
    if (!named || !after.start.isValid() || !after.end.isValid() || after.end < after.start)
        return Written::nothing();
    if (Written resized = resizeBlock(payload.originalId, after);
        resized.outcome() != Written::Outcome::nothing)
        return resized;
    return visitFamily(named->kind, [&](auto family) {
        using Family = decltype(family);
        // Only records with a span and steps resize.
        if constexpr (!std::is_void_v<typename Family::Step>) {
            if (named->step)
                return resizeStep<Family>(payload.originalId, after);
            return resizeRecord<Family>(payload.originalId, before, after, occurrences);
        }
        return Written::nothing();
    });
}

Written RescheduleHandler::resizeBlock(const QUuid& blockId, const Span& after)
{
    LocalTimeBlock* block = blockWithId(blockId);
    if (!block)
        return Written::nothing();
    return m_writer.write([&] {
        block->setStartDate(after.start);
        block->setEndDate(after.end);
        stamp(*block);
    });
}

template <typename Family>
Written RescheduleHandler::resizeRecord(
    const QUuid& id, const Span& before, const Span& after, Occurrences occurrences)
{
    using Record = typename Family::Item;
    Record* record = recordWithId(m_sources.recordsOf<Record>(), id);
    if (!record || movesASeries<Family>(*record, occurrences))
        return Written::nothing();
    return m_writer.write([&] {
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
    });
}

template <typename Family>
Written RescheduleHandler::resizeStep(const QUuid& stepId, const Span& after)
{
    using Record = typename Family::Item;
    auto [parent, step] = stepWithId(m_sources.recordsOf<Record>(), stepId);
    if (!step)
        return Written::nothing();
    return m_writer.write([&] {
        step->setStartDate(after.start);
        const auto [value, unit] = durationTarget(after.start.secsTo(after.end) / 60);
        step->setTargetDurationValue(value);
        step->setTargetDurationUnit(unit);
        // The step's own row changed, so it goes to the server too.
        stamp(*step);
        stamp(*parent);
    });
}
