#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

// Anything that stands on the calendar, as an immutable value: the calendar's
// views, the auto-scheduler and the habit placement only ever see these, never
// the models behind them. Each kind of item is one case with its own payload.
class CalendarEventItem
{
public:
    struct Event
    {
        QUuid id;
        QString title;
        QDateTime startDate;
        std::optional<QDateTime> endDate;
        QColor color;
        std::optional<QUuid> categoryId;
        QList<QUuid> tagIds;
        bool isRecurring = false;
        bool isAutoScheduled = false;
        QUuid originalEvent;
    };

    static CalendarEventItem event(Event payload) { return CalendarEventItem(std::move(payload)); }

    QUuid id() const;
    QString title() const;
    QDateTime startDate() const;
    // Absent for items without an end.
    std::optional<QDateTime> endDate() const;

    const Event* asEvent() const { return std::get_if<Event>(&m_payload); }

private:
    using Payload = std::variant<Event>;

    explicit CalendarEventItem(Payload payload)
        : m_payload(std::move(payload))
    { }

    Payload m_payload;
};
