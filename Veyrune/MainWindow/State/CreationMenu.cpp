#include "CreationMenu.h"

#include "MainWindowSettings.h"

namespace CreationMenu {

bool buttonVisible(const MainWindowSettings& settings, bool notesShown)
{
    return settings.enableManualInput() && (settings.shows(ItemKind::goal) || settings.shows(ItemKind::task))
        && !notesShown;
}

QList<Entry> entries(const MainWindowSettings& settings)
{
    static const QList<Entry> all {
        { ItemKind::goal, QStringLiteral("Goal") },
        { ItemKind::task, QStringLiteral("Task") },
        { ItemKind::habit, QStringLiteral("Habit") },
        { ItemKind::event, QStringLiteral("Event") },
        { ItemKind::appointment, QStringLiteral("Appointment") },
        { ItemKind::reminder, QStringLiteral("Reminder") },
        { ItemKind::odyssey, QStringLiteral("Odyssey") },
    };
    QList<Entry> shown;
    for (const Entry& entry : all) {
        if (entry.kind == ItemKind::odyssey || settings.shows(entry.kind))
            shown.append(entry);
    }
    return shown;
}

} // namespace CreationMenu
