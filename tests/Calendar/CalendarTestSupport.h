#pragma once

#include "Scheduling/SchedulingTestSupport.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

namespace CalendarTest {

using namespace SchedulingTest;

inline CalendarEventItem task(const QDateTime& start, std::optional<QDateTime> end, const QString& title = {})
{
    return CalendarEventItem::task({ .id = QUuid::createUuid(),
        .title = title,
        .startDate = start,
        .endDate = std::move(end),
        .color = Qt::blue,
        .categoryId = std::nullopt,
        .tagIds = {},
        .isRecurring = false,
        .isAutoScheduled = false,
        .original = QUuid::createUuid() });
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
