#pragma once

#include "Scheduling/SchedulingTestSupport.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

namespace CalendarTest {

using namespace SchedulingTest;

inline CalendarEventItem::Kind kindOf(
    const QDateTime& start, std::optional<QDateTime> end, const QString& title)
{
    return { .id = QUuid::createUuid(),
        .title = title,
        .startDate = start,
        .endDate = std::move(end),
        .color = Qt::blue,
        .categoryId = std::nullopt,
        .tagIds = {},
        .isRecurring = false,
        .isAutoScheduled = false,
        .original = QUuid::createUuid() };
}

inline CalendarEventItem task(const QDateTime& start, std::optional<QDateTime> end, const QString& title = {})
{
    return CalendarEventItem::task(kindOf(start, std::move(end), title));
}

// An item of one of the kinds, a habit's entry, a goal's step or a sleep period.
inline CalendarEventItem itemOf(
    CalendarEventItem::Case kind, const QString& title, const QDateTime& start, std::optional<QDateTime> end)
{
    using Case = CalendarEventItem::Case;
    switch (kind) {
    case Case::habit:
        return CalendarEventItem::habit({ .id = QUuid::createUuid(),
            .title = title,
            .startDate = start,
            .endDate = end,
            .color = Qt::green,
            .categoryId = std::nullopt,
            .tagIds = {},
            .targetLabel = std::nullopt,
            .isAutoScheduled = false,
            .originalHabit = QUuid::createUuid() });
    case Case::goalStep:
        return CalendarEventItem::goalStep({ .id = QUuid::createUuid(),
            .title = title,
            .startDate = start,
            .endDate = end,
            .color = Qt::green,
            .categoryId = std::nullopt,
            .tagIds = {},
            .isAutoScheduled = false,
            .originalParent = QUuid::createUuid(),
            .originalStep = QUuid::createUuid() });
    case Case::sleepBlock:
        return CalendarEventItem::sleepBlock({ .id = QUuid::createUuid(),
            .title = title,
            .startDate = start,
            .endDate = end,
            .color = Qt::gray });
    default:
        return CalendarEventItem::ofKind(kind, kindOf(start, std::move(end), title));
    }
}

inline QStringList spans(const QList<CalendarEventItem>& items)
{
    QStringList texts;
    for (const CalendarEventItem& item : items)
        texts.append(local(item.startDate()) + QStringLiteral(" – ")
            + (item.endDate() ? local(*item.endDate()) : QStringLiteral("open")));
    return texts;
}

} // namespace CalendarTest
