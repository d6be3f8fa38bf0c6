#include "CalendarEventItem.h"

QUuid CalendarEventItem::id() const
{
    return std::visit([](const auto& payload) { return payload.id; }, m_payload);
}

QString CalendarEventItem::title() const
{
    return std::visit([](const auto& payload) { return payload.title; }, m_payload);
}

QDateTime CalendarEventItem::startDate() const
{
    return std::visit([](const auto& payload) { return payload.startDate; }, m_payload);
}

std::optional<QDateTime> CalendarEventItem::endDate() const
{
    return std::visit([](const auto& payload) { return payload.endDate; }, m_payload);
}
