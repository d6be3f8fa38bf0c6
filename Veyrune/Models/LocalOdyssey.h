#pragma once

#include "ScheduleFields.h"

// Positions of the odyssey's list.
struct OdysseyPositions
{
    enum Property {
        LocalId,
        Title,
        Desc,
        StartDate,
        DueDate,
        Priority,
        NextDueDay,
        ManualRank,
        PriorityRank,
        DueDateRank,
        CategoryId,
        CategoryName,
        IsShared,
        PartnerRole,
        OdysseyOwnerId,
        OdysseyOwnerName,
        StartedAt,
        CompletedAt,
        IsAutoScheduled,
        UpdatedAt,
        Pending,
        DeletedAt,
        TimeBlocks,
        Status
    };
};

// A journey that groups goals, tasks, events, appointments and habits. Members
// carry the odyssey's id themselves; the odyssey owns only its time blocks.
class LocalOdyssey final : public ScheduleFields<LocalOdyssey, OdysseyPositions>
{
public:
    static constexpr const char* entityName = "LocalOdyssey";
    static PropertyList schemaMetadata();

    using ScheduleFields::ScheduleFields;
    LocalOdyssey(const QUuid& localId, const QString& title, const std::optional<QString>& desc);

    std::optional<QDateTime> dueDate() const { return get<std::optional<QDateTime>>(DueDate); }
    void setDueDate(const std::optional<QDateTime>& v) { set(DueDate, v); }
    std::optional<qint64> priority() const { return get<std::optional<qint64>>(Priority); }
    void setPriority(std::optional<qint64> v) { set(Priority, v); }
    std::optional<qint64> manualRank() const { return get<std::optional<qint64>>(ManualRank); }
    void setManualRank(std::optional<qint64> v) { set(ManualRank, v); }
    std::optional<qint64> priorityRank() const { return get<std::optional<qint64>>(PriorityRank); }
    void setPriorityRank(std::optional<qint64> v) { set(PriorityRank, v); }
    std::optional<qint64> dueDateRank() const { return get<std::optional<qint64>>(DueDateRank); }
    void setDueDateRank(std::optional<qint64> v) { set(DueDateRank, v); }
    std::optional<QUuid> odysseyOwnerId() const { return get<std::optional<QUuid>>(OdysseyOwnerId); }
    void setOdysseyOwnerId(const std::optional<QUuid>& v) { set(OdysseyOwnerId, v); }
    std::optional<QString> odysseyOwnerName() const { return get<std::optional<QString>>(OdysseyOwnerName); }
    void setOdysseyOwnerName(const std::optional<QString>& v) { set(OdysseyOwnerName, v); }
};
