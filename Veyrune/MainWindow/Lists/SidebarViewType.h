#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QList>
#include <QSet>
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

// The kind a view lists; none for "All" and "Calendar".
std::optional<ItemKind> kindOf(SidebarViewType type);

// "All" when any kind is shown, then each shown kind in the order goals,
// tasks, habits, events, appointments, reminders, odysseys; never the calendar.
QList<SidebarViewType> visibleViews(const QSet<ItemKind>& shownKinds);
// The calendar when the dashboard setting is exactly "calendar", else "All".
SidebarViewType initialView(const QString& defaultDashboard);
// Where the sidebar goes when the kind it shows is no longer offered: the
// first offered view; none while it shows an offered view or the calendar,
// or when nothing is offered.
std::optional<SidebarViewType> correctedView(SidebarViewType current, const QList<SidebarViewType>& visible);

} // namespace SidebarViewTypes
