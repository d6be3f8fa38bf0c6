#pragma once

#include "LocalTimeBlock.h"
#include "ScheduleFieldSet.h"
#include "WallClockTime.h"

// The accessors of the schedulable field set, written once for every model that
// carries it. `P` gives the model's positions; a model whose list lacks a field
// (an event has no block times) simply never calls its accessor, and the body
// that would name the missing position is never instantiated.
template <typename Derived, typename P>
class ScheduleFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QUuid localId() const { return this->template get<QUuid>(P::LocalId); }
    void setLocalId(const QUuid& v) { this->set(P::LocalId, v); }
    QString title() const { return this->template get<QString>(P::Title); }
    void setTitle(const QString& v) { this->set(P::Title, v); }
    std::optional<QString> desc() const { return this->template get<std::optional<QString>>(P::Desc); }
    void setDesc(const std::optional<QString>& v) { this->set(P::Desc, v); }
    std::optional<QString> location() const
    {
        return this->template get<std::optional<QString>>(P::Location);
    }
    void setLocation(const std::optional<QString>& v) { this->set(P::Location, v); }
    std::optional<QString> attendees() const
    {
        return this->template get<std::optional<QString>>(P::Attendees);
    }
    void setAttendees(const std::optional<QString>& v) { this->set(P::Attendees, v); }
    std::optional<QDateTime> startDate() const
    {
        return this->template get<std::optional<QDateTime>>(P::StartDate);
    }
    void setStartDate(const std::optional<QDateTime>& v) { this->set(P::StartDate, v); }
    std::optional<qint64> priority() const { return this->template get<std::optional<qint64>>(P::Priority); }
    void setPriority(const std::optional<qint64>& v) { this->set(P::Priority, v); }
    std::optional<qint64> difficulty() const
    {
        return this->template get<std::optional<qint64>>(P::Difficulty);
    }
    void setDifficulty(const std::optional<qint64>& v) { this->set(P::Difficulty, v); }
    std::optional<QDateTime> targetDate() const
    {
        return this->template get<std::optional<QDateTime>>(P::TargetDate);
    }
    void setTargetDate(const std::optional<QDateTime>& v) { this->set(P::TargetDate, v); }
    std::optional<QDateTime> nextDueDay() const
    {
        return this->template get<std::optional<QDateTime>>(P::NextDueDay);
    }
    void setNextDueDay(const std::optional<QDateTime>& v) { this->set(P::NextDueDay, v); }
    std::optional<QString> status() const { return this->template get<std::optional<QString>>(P::Status); }
    void setStatus(const std::optional<QString>& v) { this->set(P::Status, v); }
    std::optional<QString> lifecycleStatus() const
    {
        return this->template get<std::optional<QString>>(P::LifecycleStatus);
    }
    void setLifecycleStatus(const std::optional<QString>& v) { this->set(P::LifecycleStatus, v); }
    std::optional<QDateTime> originalStartDate() const
    {
        return this->template get<std::optional<QDateTime>>(P::OriginalStartDate);
    }
    void setOriginalStartDate(const std::optional<QDateTime>& v) { this->set(P::OriginalStartDate, v); }
    std::optional<qint64> targetDurationValue() const
    {
        return this->template get<std::optional<qint64>>(P::TargetDurationValue);
    }
    void setTargetDurationValue(const std::optional<qint64>& v) { this->set(P::TargetDurationValue, v); }
    std::optional<QString> targetDurationUnit() const
    {
        return this->template get<std::optional<QString>>(P::TargetDurationUnit);
    }
    void setTargetDurationUnit(const std::optional<QString>& v) { this->set(P::TargetDurationUnit, v); }
    std::optional<QString> targetDurationPer() const
    {
        return this->template get<std::optional<QString>>(P::TargetDurationPer);
    }
    void setTargetDurationPer(const std::optional<QString>& v) { this->set(P::TargetDurationPer, v); }
    std::optional<QString> targetDurationCustomUnit() const
    {
        return this->template get<std::optional<QString>>(P::TargetDurationCustomUnit);
    }
    void setTargetDurationCustomUnit(const std::optional<QString>& v)
    {
        this->set(P::TargetDurationCustomUnit, v);
    }
    std::optional<bool> repeatsEnabled() const
    {
        return this->template get<std::optional<bool>>(P::RepeatsEnabled);
    }
    void setRepeatsEnabled(const std::optional<bool>& v) { this->set(P::RepeatsEnabled, v); }
    std::optional<qint64> repeatsCount() const
    {
        return this->template get<std::optional<qint64>>(P::RepeatsCount);
    }
    void setRepeatsCount(const std::optional<qint64>& v) { this->set(P::RepeatsCount, v); }
    std::optional<QString> repeatsPer() const
    {
        return this->template get<std::optional<QString>>(P::RepeatsPer);
    }
    void setRepeatsPer(const std::optional<QString>& v) { this->set(P::RepeatsPer, v); }
    std::optional<QString> repeatsMode() const
    {
        return this->template get<std::optional<QString>>(P::RepeatsMode);
    }
    void setRepeatsMode(const std::optional<QString>& v) { this->set(P::RepeatsMode, v); }
    std::optional<QString> repeatsWeekdays() const
    {
        return this->template get<std::optional<QString>>(P::RepeatsWeekdays);
    }
    void setRepeatsWeekdays(const std::optional<QString>& v) { this->set(P::RepeatsWeekdays, v); }
    std::optional<QString> repeatsMonthDays() const
    {
        return this->template get<std::optional<QString>>(P::RepeatsMonthDays);
    }
    void setRepeatsMonthDays(const std::optional<QString>& v) { this->set(P::RepeatsMonthDays, v); }
    std::optional<QString> repeatsOrdinal() const
    {
        return this->template get<std::optional<QString>>(P::RepeatsOrdinal);
    }
    void setRepeatsOrdinal(const std::optional<QString>& v) { this->set(P::RepeatsOrdinal, v); }
    std::optional<QString> repeatsDayType() const
    {
        return this->template get<std::optional<QString>>(P::RepeatsDayType);
    }
    void setRepeatsDayType(const std::optional<QString>& v) { this->set(P::RepeatsDayType, v); }
    std::optional<QString> repeatsMonths() const
    {
        return this->template get<std::optional<QString>>(P::RepeatsMonths);
    }
    void setRepeatsMonths(const std::optional<QString>& v) { this->set(P::RepeatsMonths, v); }
    std::optional<QString> repeatsEndType() const
    {
        return this->template get<std::optional<QString>>(P::RepeatsEndType);
    }
    void setRepeatsEndType(const std::optional<QString>& v) { this->set(P::RepeatsEndType, v); }
    std::optional<QDateTime> repeatsEndDate() const
    {
        return this->template get<std::optional<QDateTime>>(P::RepeatsEndDate);
    }
    void setRepeatsEndDate(const std::optional<QDateTime>& v) { this->set(P::RepeatsEndDate, v); }
    std::optional<qint64> repeatsEndOccurrences() const
    {
        return this->template get<std::optional<qint64>>(P::RepeatsEndOccurrences);
    }
    void setRepeatsEndOccurrences(const std::optional<qint64>& v) { this->set(P::RepeatsEndOccurrences, v); }
    // The IANA id of the zone the series was made in; none: floating, expanded
    // in the device's zone. Only the lists that keep one have it.
    std::optional<QString> repeatsTimeZone() const requires requires { P::RepeatsTimeZone; }
    {
        return this->template get<std::optional<QString>>(P::RepeatsTimeZone);
    }
    void setRepeatsTimeZone(const std::optional<QString>& v) requires requires { P::RepeatsTimeZone; }
    {
        this->set(P::RepeatsTimeZone, v);
    }
    std::optional<QUuid> seriesId() const { return this->template get<std::optional<QUuid>>(P::SeriesId); }
    void setSeriesId(const std::optional<QUuid>& v) { this->set(P::SeriesId, v); }
    std::optional<qint64> occurrenceIndex() const
    {
        return this->template get<std::optional<qint64>>(P::OccurrenceIndex);
    }
    void setOccurrenceIndex(const std::optional<qint64>& v) { this->set(P::OccurrenceIndex, v); }
    std::optional<qint64> manualRank() const
    {
        return this->template get<std::optional<qint64>>(P::ManualRank);
    }
    void setManualRank(const std::optional<qint64>& v) { this->set(P::ManualRank, v); }
    std::optional<qint64> priorityRank() const
    {
        return this->template get<std::optional<qint64>>(P::PriorityRank);
    }
    void setPriorityRank(const std::optional<qint64>& v) { this->set(P::PriorityRank, v); }
    std::optional<qint64> dueDateRank() const
    {
        return this->template get<std::optional<qint64>>(P::DueDateRank);
    }
    void setDueDateRank(const std::optional<qint64>& v) { this->set(P::DueDateRank, v); }
    std::optional<QUuid> categoryId() const
    {
        return this->template get<std::optional<QUuid>>(P::CategoryId);
    }
    void setCategoryId(const std::optional<QUuid>& v) { this->set(P::CategoryId, v); }
    std::optional<QString> categoryName() const
    {
        return this->template get<std::optional<QString>>(P::CategoryName);
    }
    void setCategoryName(const std::optional<QString>& v) { this->set(P::CategoryName, v); }
    std::optional<QUuid> partnerUserId() const
    {
        return this->template get<std::optional<QUuid>>(P::PartnerUserId);
    }
    void setPartnerUserId(const std::optional<QUuid>& v) { this->set(P::PartnerUserId, v); }
    std::optional<QString> partnerName() const
    {
        return this->template get<std::optional<QString>>(P::PartnerName);
    }
    void setPartnerName(const std::optional<QString>& v) { this->set(P::PartnerName, v); }
    std::optional<QString> partnerEmail() const
    {
        return this->template get<std::optional<QString>>(P::PartnerEmail);
    }
    void setPartnerEmail(const std::optional<QString>& v) { this->set(P::PartnerEmail, v); }
    std::optional<QString> timeOfDayType() const
    {
        return this->template get<std::optional<QString>>(P::TimeOfDayType);
    }
    void setTimeOfDayType(const std::optional<QString>& v) { this->set(P::TimeOfDayType, v); }
    std::optional<QDateTime> customStartTime() const { return readTimeOfDay(P::CustomStartTime); }
    void setCustomStartTime(const std::optional<QDateTime>& v) { storeTimeOfDay(P::CustomStartTime, v); }
    std::optional<QDateTime> customEndTime() const { return readTimeOfDay(P::CustomEndTime); }
    void setCustomEndTime(const std::optional<QDateTime>& v) { storeTimeOfDay(P::CustomEndTime, v); }
    QList<QDateTime> blockTimes() const { return this->template get<QList<QDateTime>>(P::BlockTimes); }
    void setBlockTimes(const QList<QDateTime>& v) { this->set(P::BlockTimes, v); }
    bool isShared() const { return this->template get<bool>(P::IsShared); }
    void setIsShared(bool v) { this->set(P::IsShared, v); }
    std::optional<QString> partnerRole() const
    {
        return this->template get<std::optional<QString>>(P::PartnerRole);
    }
    void setPartnerRole(const std::optional<QString>& v) { this->set(P::PartnerRole, v); }
    bool autoRescheduleEnabled() const { return this->template get<bool>(P::AutoRescheduleEnabled); }
    void setAutoRescheduleEnabled(bool v) { this->set(P::AutoRescheduleEnabled, v); }
    std::optional<QString> autoRescheduleStrategy() const
    {
        return this->template get<std::optional<QString>>(P::AutoRescheduleStrategy);
    }
    void setAutoRescheduleStrategy(const std::optional<QString>& v)
    {
        this->set(P::AutoRescheduleStrategy, v);
    }
    bool autoRescheduleOnMiss() const { return this->template get<bool>(P::AutoRescheduleOnMiss); }
    void setAutoRescheduleOnMiss(bool v) { this->set(P::AutoRescheduleOnMiss, v); }
    qint64 autoRescheduleBufferDays() const
    {
        return this->template get<qint64>(P::AutoRescheduleBufferDays);
    }
    void setAutoRescheduleBufferDays(qint64 v) { this->set(P::AutoRescheduleBufferDays, v); }
    bool isAutoScheduled() const { return this->template get<bool>(P::IsAutoScheduled); }
    void setIsAutoScheduled(bool v) { this->set(P::IsAutoScheduled, v); }
    std::optional<QString> shortcutName() const
    {
        return this->template get<std::optional<QString>>(P::ShortcutName);
    }
    void setShortcutName(const std::optional<QString>& v) { this->set(P::ShortcutName, v); }
    bool shortcutEnabled() const { return this->template get<bool>(P::ShortcutEnabled); }
    void setShortcutEnabled(bool v) { this->set(P::ShortcutEnabled, v); }
    std::optional<QDateTime> startedAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::StartedAt);
    }
    void setStartedAt(const std::optional<QDateTime>& v) { this->set(P::StartedAt, v); }
    std::optional<QDateTime> completedAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::CompletedAt);
    }
    void setCompletedAt(const std::optional<QDateTime>& v) { this->set(P::CompletedAt, v); }
    bool checklistContributorsOnly() const { return this->template get<bool>(P::ChecklistContributorsOnly); }
    void setChecklistContributorsOnly(bool v) { this->set(P::ChecklistContributorsOnly, v); }
    std::optional<QUuid> odysseyId() const { return this->template get<std::optional<QUuid>>(P::OdysseyId); }
    void setOdysseyId(const std::optional<QUuid>& v) { this->set(P::OdysseyId, v); }
    std::optional<qint64> odysseyOrder() const
    {
        return this->template get<std::optional<qint64>>(P::OdysseyOrder);
    }
    void setOdysseyOrder(const std::optional<qint64>& v) { this->set(P::OdysseyOrder, v); }
    QDateTime updatedAt() const { return this->template get<QDateTime>(P::UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { this->set(P::UpdatedAt, v); }
    bool pending() const { return this->template get<bool>(P::Pending); }
    void setPending(bool v) { this->set(P::Pending, v); }
    std::optional<QDateTime> deletedAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::DeletedAt);
    }
    void setDeletedAt(const std::optional<QDateTime>& v) { this->set(P::DeletedAt, v); }
    QList<LocalTimeBlock*> timeBlocks() const
    {
        return this->template getList<LocalTimeBlock>(P::TimeBlocks);
    }
    void setTimeBlocks(const QList<LocalTimeBlock*>& v) { this->setList(P::TimeBlocks, v); }

    // The tests the calendar and the unscheduled list make of every record in
    // the store, most of which lie outside the week they look at: each reads
    // its fields where they are stored, with no date or list copied out, and
    // answers as the accessors above would.

    // Whether a start date or a target date is set.
    bool hasStartOrTargetDate() const
    {
        return this->template peek<QDateTime>(P::StartDate) || this->template peek<QDateTime>(P::TargetDate)
            || startDate() || targetDate();
    }
    // The instant of the start date, else of the target date, in milliseconds; none without either.
    std::optional<qint64> startOrTargetMsecs() const
    {
        if (const QDateTime* start = this->template peek<QDateTime>(P::StartDate))
            return start->toMSecsSinceEpoch();
        return unpeekedStartOrTargetMsecs();
    }
    bool hasSteps() const { return this->hasRelated(P::Steps); }

protected:
    ScheduleFields() = default;

private:
    // A habit's custom times travel as timestamps, which carry their instant;
    // every other kind's as clock text, which carries none.
    static constexpr bool timesOfDayAreInstants = requires { requires P::timesOfDayAreInstants; };

    std::optional<QDateTime> readTimeOfDay(int position) const
    {
        const auto kept = this->template get<std::optional<QDateTime>>(position);
        if constexpr (timesOfDayAreInstants)
            return kept;
        else
            return WallClockTime::read(kept);
    }
    void storeTimeOfDay(int position, const std::optional<QDateTime>& chosen)
    {
        if constexpr (timesOfDayAreInstants)
            this->set(position, chosen);
        else
            this->set(position, WallClockTime::stored(chosen));
    }

    // The rest of startOrTargetMsecs(), kept out of line so that its first test inlines into the loops.
    [[gnu::noinline]] std::optional<qint64> unpeekedStartOrTargetMsecs() const
    {
        if (const std::optional<QDateTime> start = startDate())
            return start->toMSecsSinceEpoch();
        if (const std::optional<QDateTime> target = targetDate())
            return target->toMSecsSinceEpoch();
        return std::nullopt;
    }
};
