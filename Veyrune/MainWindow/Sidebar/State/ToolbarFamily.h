#pragma once

#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// What the selected item's toolbar asks for differently by kind: the key
// its requests to the item's screen name the item by and, for an event or
// an appointment, the request that cancels it. Odysseys and reminders have
// no group of actions.
template <typename Family>
struct ToolbarFamily
{
    static constexpr bool hasActions = false;
};

template <>
struct ToolbarFamily<ItemFamily<ItemKind::goal>>
{
    static constexpr bool hasActions = true;
    static constexpr QStringView idKey = u"goalId";
};

template <>
struct ToolbarFamily<ItemFamily<ItemKind::task>>
{
    static constexpr bool hasActions = true;
    static constexpr QStringView idKey = u"taskId";
};

template <>
struct ToolbarFamily<ItemFamily<ItemKind::habit>>
{
    static constexpr bool hasActions = true;
    static constexpr QStringView idKey = u"habitId";
};

template <>
struct ToolbarFamily<ItemFamily<ItemKind::event>>
{
    static constexpr bool hasActions = true;
    static constexpr QStringView idKey = u"eventId";
    static const QString& cancelRequest() { return AppNotification::CancelEventRequested; }
};

template <>
struct ToolbarFamily<ItemFamily<ItemKind::appointment>>
{
    static constexpr bool hasActions = true;
    static constexpr QStringView idKey = u"appointmentId";
    static const QString& cancelRequest() { return AppNotification::CancelAppointmentRequested; }
};
