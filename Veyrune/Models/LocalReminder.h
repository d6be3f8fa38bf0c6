#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A titled point in time with an optional recurrence. Its notification settings
// and links name it by `localId`; it owns nothing.
class LocalReminder final : public Model<LocalReminder>
{
public:
    static constexpr const char* entityName = "LocalReminder";
    enum Property {
        LocalId,
        Title,
        Desc,
        TargetDate,
        Location,
        RepeatsEnabled,
        RepeatsCount,
        RepeatsPer,
        RepeatsMode,
        RepeatsWeekdays,
        RepeatsMonthDays,
        RepeatsOrdinal,
        RepeatsDayType,
        RepeatsMonths,
        RepeatsEndType,
        RepeatsEndDate,
        RepeatsEndOccurrences,
        SeriesId,
        OccurrenceIndex,
        CategoryId,
        CategoryName,
        ManualRank,
        PriorityRank,
        Priority,
        IsAutoScheduled,
        EarlyNotificationMinutes,
        Status,
        CompletedAt,
        CreatedAt,
        UpdatedAt,
        DeletedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalReminder(const QUuid& localId, const QString& title, const QDateTime& targetDate,
        const std::optional<QString>& desc, const std::optional<QString>& location);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QString title() const { return get<QString>(Title); }
    void setTitle(const QString& v) { set(Title, v); }
    std::optional<QString> desc() const { return get<std::optional<QString>>(Desc); }
    void setDesc(const std::optional<QString>& v) { set(Desc, v); }
    QDateTime targetDate() const { return get<QDateTime>(TargetDate); }
    void setTargetDate(const QDateTime& v) { set(TargetDate, v); }
    std::optional<QString> location() const { return get<std::optional<QString>>(Location); }
    void setLocation(const std::optional<QString>& v) { set(Location, v); }
    bool repeatsEnabled() const { return get<bool>(RepeatsEnabled); }
    void setRepeatsEnabled(bool v) { set(RepeatsEnabled, v); }
    std::optional<int> repeatsCount() const { return get<std::optional<int>>(RepeatsCount); }
    void setRepeatsCount(std::optional<int> v) { set(RepeatsCount, v); }
    std::optional<QString> repeatsPer() const { return get<std::optional<QString>>(RepeatsPer); }
    void setRepeatsPer(const std::optional<QString>& v) { set(RepeatsPer, v); }
    std::optional<QString> repeatsMode() const { return get<std::optional<QString>>(RepeatsMode); }
    void setRepeatsMode(const std::optional<QString>& v) { set(RepeatsMode, v); }
    std::optional<QString> repeatsWeekdays() const { return get<std::optional<QString>>(RepeatsWeekdays); }
    void setRepeatsWeekdays(const std::optional<QString>& v) { set(RepeatsWeekdays, v); }
    std::optional<QString> repeatsMonthDays() const { return get<std::optional<QString>>(RepeatsMonthDays); }
    void setRepeatsMonthDays(const std::optional<QString>& v) { set(RepeatsMonthDays, v); }
    std::optional<QString> repeatsOrdinal() const { return get<std::optional<QString>>(RepeatsOrdinal); }
    void setRepeatsOrdinal(const std::optional<QString>& v) { set(RepeatsOrdinal, v); }
    std::optional<QString> repeatsDayType() const { return get<std::optional<QString>>(RepeatsDayType); }
    void setRepeatsDayType(const std::optional<QString>& v) { set(RepeatsDayType, v); }
    std::optional<QString> repeatsMonths() const { return get<std::optional<QString>>(RepeatsMonths); }
    void setRepeatsMonths(const std::optional<QString>& v) { set(RepeatsMonths, v); }
    std::optional<QString> repeatsEndType() const { return get<std::optional<QString>>(RepeatsEndType); }
    void setRepeatsEndType(const std::optional<QString>& v) { set(RepeatsEndType, v); }
    std::optional<QDateTime> repeatsEndDate() const { return get<std::optional<QDateTime>>(RepeatsEndDate); }
    void setRepeatsEndDate(const std::optional<QDateTime>& v) { set(RepeatsEndDate, v); }
    std::optional<int> repeatsEndOccurrences() const
    {
        return get<std::optional<int>>(RepeatsEndOccurrences);
    }
    void setRepeatsEndOccurrences(std::optional<int> v) { set(RepeatsEndOccurrences, v); }
    std::optional<QUuid> seriesId() const { return get<std::optional<QUuid>>(SeriesId); }
    void setSeriesId(const std::optional<QUuid>& v) { set(SeriesId, v); }
    std::optional<int> occurrenceIndex() const { return get<std::optional<int>>(OccurrenceIndex); }
    void setOccurrenceIndex(std::optional<int> v) { set(OccurrenceIndex, v); }
    std::optional<QUuid> categoryId() const { return get<std::optional<QUuid>>(CategoryId); }
    void setCategoryId(const std::optional<QUuid>& v) { set(CategoryId, v); }
    std::optional<QString> categoryName() const { return get<std::optional<QString>>(CategoryName); }
    void setCategoryName(const std::optional<QString>& v) { set(CategoryName, v); }
    std::optional<int> manualRank() const { return get<std::optional<int>>(ManualRank); }
    void setManualRank(std::optional<int> v) { set(ManualRank, v); }
    std::optional<int> priorityRank() const { return get<std::optional<int>>(PriorityRank); }
    void setPriorityRank(std::optional<int> v) { set(PriorityRank, v); }
    std::optional<int> priority() const { return get<std::optional<int>>(Priority); }
    void setPriority(std::optional<int> v) { set(Priority, v); }
    bool isAutoScheduled() const { return get<bool>(IsAutoScheduled); }
    void setIsAutoScheduled(bool v) { set(IsAutoScheduled, v); }
    std::optional<int> earlyNotificationMinutes() const
    {
        return get<std::optional<int>>(EarlyNotificationMinutes);
    }
    void setEarlyNotificationMinutes(std::optional<int> v) { set(EarlyNotificationMinutes, v); }
    QString status() const { return get<QString>(Status); }
    void setStatus(const QString& v) { set(Status, v); }
    std::optional<QDateTime> completedAt() const { return get<std::optional<QDateTime>>(CompletedAt); }
    void setCompletedAt(const std::optional<QDateTime>& v) { set(CompletedAt, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    std::optional<QDateTime> deletedAt() const { return get<std::optional<QDateTime>>(DeletedAt); }
    void setDeletedAt(const std::optional<QDateTime>& v) { set(DeletedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
