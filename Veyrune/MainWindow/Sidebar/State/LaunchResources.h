#pragma once

#include "Veyrune/Timers/State/TimedItem.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class LocalAppointment;
class LocalEvent;

// What the Launch button of a selected event or appointment starts together:
// the web link in its location, its linked applications and its shortcut.
struct LaunchResources
{
    QString title;
    // The trimmed location when it is a web address (opened only when it
    // parses as one).
    std::optional<QString> webLink;
    QList<LinkedApp> apps;
    // When the shortcut is switched on and named (spaces count as a name).
    std::optional<QString> shortcutName;
    // Whose item it is; none for an item made on this device.
    std::optional<QUuid> ownerId;

    static LaunchResources of(const LocalEvent& event);
    static LaunchResources of(const LocalAppointment& appointment);

    // The location, without spaces and tabs at both ends, when it starts with
    // "https://" or "http://" in any letter case; none for anything else (a
    // line break before the address included). The address keeps its case.
    static std::optional<QString> webAddress(const std::optional<QString>& location);

    // Whether the Launch button is shown.
    bool any() const;
    bool belongsTo(const QUuid& userId) const { return !ownerId || *ownerId == userId; }
};
