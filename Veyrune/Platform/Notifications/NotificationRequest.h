#pragma once

#include "NotificationContent.h"

#include <QDateTime>

#include <optional>

// A notification to show at an instant, or at once when there is none. One
// request per identifier: adding another with the same identifier replaces it.
struct NotificationRequest
{
    QString identifier;
    NotificationContent content;
    std::optional<QDateTime> fireAt;

    friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};
