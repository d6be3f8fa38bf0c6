#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the main window's sidebar shows: one kind of item, all of them, or the calendar.
enum class SidebarViewType { all, goals, tasks, habits, events, appointments, reminders, odysseys, calendar };

namespace SidebarViewTypes {

QList<SidebarViewType> allCases();
// The kind's title and identity ("All", "Goals" …).
QString rawValue(SidebarViewType type);
// Exact, case-sensitive; any other text gives none.
std::optional<SidebarViewType> fromRawValue(QStringView text);

} // namespace SidebarViewTypes
