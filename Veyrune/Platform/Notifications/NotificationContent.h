#pragma once

#include <QString>
#include <QVariantMap>

// What one local notification shows and carries. The user info travels with
// the notification so that a response can say which item it was about.
struct NotificationContent
{
    QString title;
    QString body;
    bool sound = false;
    // Empty for none; a category names the action buttons the notification offers.
    QString categoryIdentifier;
    QVariantMap userInfo;

    friend bool operator==(const NotificationContent&, const NotificationContent&) = default;
};
