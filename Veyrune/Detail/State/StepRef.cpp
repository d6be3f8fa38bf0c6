#include "StepRef.h"

#include "Veyrune/Platform/Foundation/Clock.h"

void StepRef::stamp()
{
    write(m_fields->updatedAt, Clock::now());
    write(m_fields->pending, true);
}

void StepRef::setCompleted(bool completed, const std::optional<QUuid>& by, const std::optional<QString>& name)
{
    write(m_fields->completed, completed);
    if (m_fields->completedAt < 0)
        return;
    write(m_fields->completedByUserId, completed ? by : std::nullopt);
    write(m_fields->completedByName, completed ? name : std::nullopt);
    write(m_fields->completedAt, completed ? std::optional(Clock::now()) : std::nullopt);
}

std::optional<QString> StepRef::completedByName() const
{
    return m_fields->completedByName >= 0 ? read<std::optional<QString>>(m_fields->completedByName)
                                          : std::nullopt;
}

std::optional<QDateTime> StepRef::deletedAt() const
{
    return softDeletes() ? read<std::optional<QDateTime>>(m_fields->deletedAt) : std::nullopt;
}

std::optional<QString> StepRef::deletedByName() const
{
    return softDeletes() ? read<std::optional<QString>>(m_fields->deletedByName) : std::nullopt;
}

void StepRef::markDeleted(const std::optional<QUuid>& by, const std::optional<QString>& name)
{
    if (!softDeletes())
        return;
    write(m_fields->deletedAt, std::optional(Clock::now()));
    write(m_fields->deletedByUserId, by);
    write(m_fields->deletedByName, name);
}

void StepRef::restore()
{
    if (!softDeletes())
        return;
    write(m_fields->deletedAt, std::optional<QDateTime>());
    write(m_fields->deletedByUserId, std::optional<QUuid>());
    write(m_fields->deletedByName, std::optional<QString>());
}
