#include "CalendarKind.h"

#include "Veyrune/Models/ItemFamily.h"

std::optional<CalendarKind> calendarKindOf(QStringView eventType)
{
    std::optional<CalendarKind> named;
    if (eventType.isEmpty())
        return named;
    forEachFamily([&](auto family) {
        using Family = decltype(family);
        if (eventType == Family::payloadWord)
            named = CalendarKind { Family::kind, false };
        else if (eventType == Family::payloadStepWord)
            named = CalendarKind { Family::kind, true };
    });
    return named;
}

QString payloadWordOf(const CalendarKind& named)
{
    return visitFamily(named.kind, [&](auto family) {
        using Family = decltype(family);
        return (named.step ? Family::payloadStepWord : Family::payloadWord).toString();
    });
}

QString labelOf(const CalendarKind& named)
{
    const QString title = ItemKinds::title(named.kind);
    return named.step ? title + QStringLiteral(" Step") : title;
}
