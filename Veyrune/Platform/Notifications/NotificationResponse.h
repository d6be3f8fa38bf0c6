#pragma once

#include "NotificationContent.h"

// The user's answer to a shown notification: a click on the notification itself
// (the default action) or on one of its category's buttons.
struct NotificationResponse
{
    static inline const QString defaultAction = QStringLiteral("default");

    QString identifier;
    NotificationContent content;
    QString actionIdentifier;
};
