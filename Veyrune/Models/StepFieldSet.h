#pragma once

#include "FieldEntry.h"
#include "LocalTimeBlock.h"

#include "Veyrune/Platform/Foundation/Clock.h"

// The checklist step of an item: goal and task steps store one list, event and
// appointment steps add who completed and who deleted them. Each list names its
// parent twice, by `<parent>Id` and by the to-one `<parent>` whose inverse is the
// parent's `steps`.
namespace StepFieldSet {

PropertyList identity();
PropertyList schedule();
PropertyList stamps();
PropertyList tail();

template <typename Parent>
PropertyList parentEntries(const QString& parent)
{
    return {
        PropertyEntry::value<QUuid>(parent + QStringLiteral("Id")).namingParent(),
        PropertyEntry::toOne<Parent>(parent, DeleteRule::Nullify, QStringLiteral("steps")),
    };
}

// The 16 entries of a goal or task step; `parent` is "goal" or "task".
template <typename Parent>
PropertyList stepEntries(const QString& parent)
{
    return identity() + parentEntries<Parent>(parent) + schedule() + tail();
}

// The 22 entries of an event or appointment step.
template <typename Parent>
PropertyList trackedStepEntries(const QString& parent)
{
    return identity() + parentEntries<Parent>(parent) + schedule() + stamps() + tail();
}

} // namespace StepFieldSet

struct StepPositions
{
    enum Property {
        LocalId,
        ParentId,
        Parent,
        Title,
        Completed,
        Order,
        Priority,
        DueDate,
        StartDate,
        TargetDurationValue,
        TargetDurationUnit,
        TimeOfDay,
        Status,
        UpdatedAt,
        Pending,
        TimeBlocks
    };
};

struct TrackedStepPositions
{
    enum Property {
        LocalId,
        ParentId,
        Parent,
        Title,
        Completed,
        Order,
        Priority,
        DueDate,
        StartDate,
        TargetDurationValue,
        TargetDurationUnit,
        TimeOfDay,
        Status,
        CompletedByUserId,
        CompletedByName,
        CompletedAt,
        DeletedByUserId,
        DeletedByName,
        DeletedAt,
        UpdatedAt,
        Pending,
        TimeBlocks
    };
};

// Accessors and the designated initialiser shared by every step model.
template <typename Derived, typename P>
class StepFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QUuid localId() const { return this->template get<QUuid>(P::LocalId); }
    void setLocalId(const QUuid& v) { this->set(P::LocalId, v); }
    // The goal, task, event or appointment the step belongs to, whichever kind of step it is.
    QUuid parentId() const { return this->template get<QUuid>(P::ParentId); }
    QString title() const { return this->template get<QString>(P::Title); }
    void setTitle(const QString& v) { this->set(P::Title, v); }
    bool completed() const { return this->template get<bool>(P::Completed); }
    void setCompleted(bool v) { this->set(P::Completed, v); }
    std::optional<qint64> order() const { return this->template get<std::optional<qint64>>(P::Order); }
    void setOrder(const std::optional<qint64>& v) { this->set(P::Order, v); }
    std::optional<qint64> priority() const { return this->template get<std::optional<qint64>>(P::Priority); }
    void setPriority(const std::optional<qint64>& v) { this->set(P::Priority, v); }
    std::optional<QDateTime> dueDate() const
    {
        return this->template get<std::optional<QDateTime>>(P::DueDate);
    }
    void setDueDate(const std::optional<QDateTime>& v) { this->set(P::DueDate, v); }
    std::optional<QDateTime> startDate() const
    {
        return this->template get<std::optional<QDateTime>>(P::StartDate);
    }
    void setStartDate(const std::optional<QDateTime>& v) { this->set(P::StartDate, v); }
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
    std::optional<QString> timeOfDay() const
    {
        return this->template get<std::optional<QString>>(P::TimeOfDay);
    }
    void setTimeOfDay(const std::optional<QString>& v) { this->set(P::TimeOfDay, v); }
    std::optional<QString> status() const { return this->template get<std::optional<QString>>(P::Status); }
    void setStatus(const std::optional<QString>& v) { this->set(P::Status, v); }
    std::optional<QUuid> completedByUserId() const
    {
        return this->template get<std::optional<QUuid>>(P::CompletedByUserId);
    }
    void setCompletedByUserId(const std::optional<QUuid>& v) { this->set(P::CompletedByUserId, v); }
    std::optional<QString> completedByName() const
    {
        return this->template get<std::optional<QString>>(P::CompletedByName);
    }
    void setCompletedByName(const std::optional<QString>& v) { this->set(P::CompletedByName, v); }
    std::optional<QDateTime> completedAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::CompletedAt);
    }
    void setCompletedAt(const std::optional<QDateTime>& v) { this->set(P::CompletedAt, v); }
    std::optional<QUuid> deletedByUserId() const
    {
        return this->template get<std::optional<QUuid>>(P::DeletedByUserId);
    }
    void setDeletedByUserId(const std::optional<QUuid>& v) { this->set(P::DeletedByUserId, v); }
    std::optional<QString> deletedByName() const
    {
        return this->template get<std::optional<QString>>(P::DeletedByName);
    }
    void setDeletedByName(const std::optional<QString>& v) { this->set(P::DeletedByName, v); }
    std::optional<QDateTime> deletedAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::DeletedAt);
    }
    void setDeletedAt(const std::optional<QDateTime>& v) { this->set(P::DeletedAt, v); }
    QDateTime updatedAt() const { return this->template get<QDateTime>(P::UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { this->set(P::UpdatedAt, v); }
    bool pending() const { return this->template get<bool>(P::Pending); }
    void setPending(bool v) { this->set(P::Pending, v); }
    QList<LocalTimeBlock*> timeBlocks() const
    {
        return this->template getList<LocalTimeBlock>(P::TimeBlocks);
    }
    void setTimeBlocks(const QList<LocalTimeBlock*>& v) { this->setList(P::TimeBlocks, v); }

protected:
    StepFields() = default;

    // Every step starts pending, not completed and "notStarted", though the
    // declared default of `pending` (and so a stored step's) is false.
    void initialise(
        const QUuid& localId, const QUuid& parentId, const QString& title, std::optional<qint64> order)
    {
        setLocalId(localId);
        this->set(P::ParentId, parentId);
        setTitle(title);
        setCompleted(false);
        setOrder(order);
        setPriority(std::nullopt);
        setDueDate(std::nullopt);
        setStatus(QStringLiteral("notStarted"));
        setUpdatedAt(Clock::now());
        setPending(true);
    }
};
