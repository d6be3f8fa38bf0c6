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
        { ItemKind::goal, QStringLiteral("Goal"), QStringLiteral("starred") },
        { ItemKind::task, QStringLiteral("Task"), QStringLiteral("checkbox-checked") },
        { ItemKind::habit, QStringLiteral("Habit"), QStringLiteral("view-refresh") },
        { ItemKind::event, QStringLiteral("Event"), QStringLiteral("view-calendar-special-occasion") },
        { ItemKind::appointment, QStringLiteral("Appointment"), QStringLiteral("appointment-new") },
        { ItemKind::reminder, QStringLiteral("Reminder"), QStringLiteral("appointment-soon") },
        { ItemKind::odyssey, QStringLiteral("Odyssey"), QStringLiteral("mark-location") },
    };
    QList<Entry> shown;
    for (const Entry& entry : all) {
        if (entry.kind == ItemKind::odyssey || settings.shows(entry.kind))
            shown.append(entry);
    }
    return shown;
}

} // namespace CreationMenu
