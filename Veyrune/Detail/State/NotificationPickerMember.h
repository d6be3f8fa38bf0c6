#pragma once

#include "NotificationSetting.h"

#include <QString>

#include <optional>

// What differs between the kinds' notification pickers: which record they
// edit, how the fire date follows from the item, what the line under the
// alarm says, what of the item they watch and the custom sheet's noun.
// NotificationMembers makes one per kind; NotificationPickerState is the one
// picker over them.
class NotificationPickerMember
{
public:
    virtual ~NotificationPickerMember() = default;

    // The record as it stands; none while there is none (or while signed out).
    virtual std::optional<NotificationSetting> read() = 0;
    // The user's enabled record, else the first, made (and saved) once when
    // there is none. False when none can be made.
    virtual bool ensureRecord() = 0;
    // Writes the setting to the record, stamps it, works its fire date out
    // again, arms it and saves.
    virtual void write(const NotificationSetting& setting) = 0;
    // Works the fire date out again after the item's dates moved; saves.
    virtual void refresh() = 0;
    // The line under the alarm toggle; none when nothing is to be said.
    virtual std::optional<QString> statusText() = 0;
    // The item's times move the fire date while the picker is shown.
    virtual bool watchesItemTimes() const = 0;
    // "goal", "habit", "task", "event" or "reminder", for the sheet's line.
    virtual QString sheetNoun() const = 0;
};
