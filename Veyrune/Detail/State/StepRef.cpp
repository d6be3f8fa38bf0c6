#include "StepRef.h"

#include "Veyrune/Platform/Foundation/Clock.h"

void StepRef::stamp()
{
    write(m_fields->updatedAt, Clock::now());
    write(m_fields->pending, true);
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
