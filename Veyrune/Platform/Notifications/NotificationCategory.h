#pragma once

#include <QList>
#include <QString>

// An action button of a notification.
struct NotificationAction
{
    enum class Option { none, foreground, destructive };

    QString identifier;
    QString title;
    Option option = Option::none;

    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

// A kind of notification and the buttons it offers, named by its identifier
// ("GOAL_REMINDER", "TIMER_TARGET_REACHED").
struct NotificationCategory
{
    QString identifier;
    QList<NotificationAction> actions;

    friend bool operator==(const NotificationCategory&, const NotificationCategory&) = default;
};
