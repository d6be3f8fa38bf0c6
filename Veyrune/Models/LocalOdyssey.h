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
    std::optional<int> priority() const { return get<std::optional<int>>(Priority); }
    void setPriority(std::optional<int> v) { set(Priority, v); }
    std::optional<int> manualRank() const { return get<std::optional<int>>(ManualRank); }
    void setManualRank(std::optional<int> v) { set(ManualRank, v); }
    std::optional<int> priorityRank() const { return get<std::optional<int>>(PriorityRank); }
    void setPriorityRank(std::optional<int> v) { set(PriorityRank, v); }
    std::optional<int> dueDateRank() const { return get<std::optional<int>>(DueDateRank); }
    void setDueDateRank(std::optional<int> v) { set(DueDateRank, v); }
    std::optional<QUuid> odysseyOwnerId() const { return get<std::optional<QUuid>>(OdysseyOwnerId); }
    void setOdysseyOwnerId(const std::optional<QUuid>& v) { set(OdysseyOwnerId, v); }
    std::optional<QString> odysseyOwnerName() const { return get<std::optional<QString>>(OdysseyOwnerName); }
    void setOdysseyOwnerName(const std::optional<QString>& v) { set(OdysseyOwnerName, v); }
};
