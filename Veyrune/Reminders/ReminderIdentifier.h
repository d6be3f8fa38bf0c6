#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QStringView>

template <ItemKind K>
struct ItemFamily;

// How the notification of an item's reminder is named: `prefix` and the
// item's id, so that a reminder armed again replaces the one it had and one
// withdrawn is found by its item. Only the families that keep reminder
// settings (every kind but the odyssey) have one.
template <typename Family>
struct ReminderIdentifier;

template <>
struct ReminderIdentifier<ItemFamily<ItemKind::goal>>
{
    static constexpr QStringView prefix = u"goal_reminder_";
};

template <>
struct ReminderIdentifier<ItemFamily<ItemKind::task>>
{
    static constexpr QStringView prefix = u"task_reminder_";
};

template <>
struct ReminderIdentifier<ItemFamily<ItemKind::habit>>
{
    static constexpr QStringView prefix = u"habit_reminder_";
};

template <>
struct ReminderIdentifier<ItemFamily<ItemKind::event>>
{
    static constexpr QStringView prefix = u"event_reminder_";
};

template <>
struct ReminderIdentifier<ItemFamily<ItemKind::appointment>>
{
    static constexpr QStringView prefix = u"appointment_reminder_";
};

// A reminder item's notification is its reminder: no "reminder_reminder_".
template <>
struct ReminderIdentifier<ItemFamily<ItemKind::reminder>>
{
    static constexpr QStringView prefix = u"reminder_";
};
