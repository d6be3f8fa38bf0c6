#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

class LocalTimeBlock;

// A journey that groups goals, tasks, events, appointments and habits. Members
// carry the odyssey's id themselves; the odyssey owns only its time blocks.
class LocalOdyssey final : public Model<LocalOdyssey>
{
public:
    static constexpr const char* entityName = "LocalOdyssey";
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
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalOdyssey(const QUuid& localId, const QString& title, const std::optional<QString>& desc);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QString title() const { return get<QString>(Title); }
    void setTitle(const QString& v) { set(Title, v); }
    std::optional<QString> desc() const { return get<std::optional<QString>>(Desc); }
    void setDesc(const std::optional<QString>& v) { set(Desc, v); }
    std::optional<QDateTime> startDate() const { return get<std::optional<QDateTime>>(StartDate); }
    void setStartDate(const std::optional<QDateTime>& v) { set(StartDate, v); }
    std::optional<QDateTime> dueDate() const { return get<std::optional<QDateTime>>(DueDate); }
    void setDueDate(const std::optional<QDateTime>& v) { set(DueDate, v); }
    std::optional<int> priority() const { return get<std::optional<int>>(Priority); }
    void setPriority(std::optional<int> v) { set(Priority, v); }
    std::optional<QDateTime> nextDueDay() const { return get<std::optional<QDateTime>>(NextDueDay); }
    void setNextDueDay(const std::optional<QDateTime>& v) { set(NextDueDay, v); }
    std::optional<int> manualRank() const { return get<std::optional<int>>(ManualRank); }
    void setManualRank(std::optional<int> v) { set(ManualRank, v); }
    std::optional<int> priorityRank() const { return get<std::optional<int>>(PriorityRank); }
    void setPriorityRank(std::optional<int> v) { set(PriorityRank, v); }
    std::optional<int> dueDateRank() const { return get<std::optional<int>>(DueDateRank); }
    void setDueDateRank(std::optional<int> v) { set(DueDateRank, v); }
    std::optional<QUuid> categoryId() const { return get<std::optional<QUuid>>(CategoryId); }
    void setCategoryId(const std::optional<QUuid>& v) { set(CategoryId, v); }
    std::optional<QString> categoryName() const { return get<std::optional<QString>>(CategoryName); }
    void setCategoryName(const std::optional<QString>& v) { set(CategoryName, v); }
    bool isShared() const { return get<bool>(IsShared); }
    void setIsShared(bool v) { set(IsShared, v); }
    std::optional<QString> partnerRole() const { return get<std::optional<QString>>(PartnerRole); }
    void setPartnerRole(const std::optional<QString>& v) { set(PartnerRole, v); }
    std::optional<QUuid> odysseyOwnerId() const { return get<std::optional<QUuid>>(OdysseyOwnerId); }
    void setOdysseyOwnerId(const std::optional<QUuid>& v) { set(OdysseyOwnerId, v); }
    std::optional<QString> odysseyOwnerName() const { return get<std::optional<QString>>(OdysseyOwnerName); }
    void setOdysseyOwnerName(const std::optional<QString>& v) { set(OdysseyOwnerName, v); }
    std::optional<QDateTime> startedAt() const { return get<std::optional<QDateTime>>(StartedAt); }
    void setStartedAt(const std::optional<QDateTime>& v) { set(StartedAt, v); }
    std::optional<QDateTime> completedAt() const { return get<std::optional<QDateTime>>(CompletedAt); }
    void setCompletedAt(const std::optional<QDateTime>& v) { set(CompletedAt, v); }
    bool isAutoScheduled() const { return get<bool>(IsAutoScheduled); }
    void setIsAutoScheduled(bool v) { set(IsAutoScheduled, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
    std::optional<QDateTime> deletedAt() const { return get<std::optional<QDateTime>>(DeletedAt); }
    void setDeletedAt(const std::optional<QDateTime>& v) { set(DeletedAt, v); }
    QList<LocalTimeBlock*> timeBlocks() const;
    void setTimeBlocks(const QList<LocalTimeBlock*>& v);
    std::optional<QString> status() const { return get<std::optional<QString>>(Status); }
    void setStatus(const std::optional<QString>& v) { set(Status, v); }
};
