#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QStringView>

#include <optional>

// What a drag payload's "eventType" names: an item of a kind, or a step of
// one. The one place the payload's word becomes a kind; the calendar's own
// entries (sleep, unavailable periods, holidays) and unknown words name none.
struct PayloadKind
{
    ItemKind kind;
    bool step = false;
};

std::optional<PayloadKind> payloadKindOf(QStringView eventType);
