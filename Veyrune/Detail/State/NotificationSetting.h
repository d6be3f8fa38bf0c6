#pragma once

#include "CustomLead.h"

#include "Veyrune/Models/NotificationTiming.h"

#include <QDateTime>

#include <optional>

// A notification record as the picker reads and writes it, whatever the kind:
// the timing already read through the record's own rule for unknown text, the
// custom counts already clamped.
struct NotificationSetting
{
    bool enabled = false;
    NotificationTiming timing = NotificationTiming::none;
    bool alarm = false;
    CustomLead lead;
    std::optional<QDateTime> fireAt;

    // The lead time the picker's own fire rule counts back: a fixed timing's,
    // the custom counts' sum, none for "None" and for a custom sum of 0.
    std::optional<qint64> leadSeconds() const;
};
