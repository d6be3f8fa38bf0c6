#include "PayloadKind.h"

#include "Veyrune/Models/ItemFamily.h"

std::optional<PayloadKind> payloadKindOf(QStringView eventType)
{
    std::optional<PayloadKind> named;
    if (eventType.isEmpty())
        return named;
    forEachFamily([&](auto family) {
        using Family = decltype(family);
        if (eventType == Family::payloadWord)
            named = PayloadKind { Family::kind, false };
        else if (eventType == Family::payloadStepWord)
            named = PayloadKind { Family::kind, true };
    });
    return named;
}
