#include "CalendarFilterRules.h"

#include <algorithm>

QStringList CalendarFilterSelection::entityTypeNames()
{
    return { QStringLiteral("Goal"), QStringLiteral("Task"), QStringLiteral("Event"),
        QStringLiteral("Appointment"), QStringLiteral("Reminder"), QStringLiteral("Habit"),
        QStringLiteral("Odyssey") };
}

CalendarFilterSelection CalendarFilterSelection::everything()
{
    const QStringList names = entityTypeNames();
    return { QSet<QString>(names.cbegin(), names.cend()), {}, {} };
}

bool CalendarFilterSelection::passes(const CalendarEventItem& item) const
{
    if (item.isPeriod())
        return true;
    if (const auto category = item.categoryId(); category && hiddenCategoryIds.contains(*category))
        return false;
    const QList<QUuid> tags = item.tagIds();
    return std::none_of(
        tags.cbegin(), tags.cend(), [this](const QUuid& tag) { return hiddenTagIds.contains(tag); });
}

void sortCalendarItems(QList<CalendarEventItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const CalendarEventItem& a, const CalendarEventItem& b) {
        if (a.isAutoScheduled() != b.isAutoScheduled())
            return !a.isAutoScheduled();
        return a.startDate() < b.startDate();
    });
}
