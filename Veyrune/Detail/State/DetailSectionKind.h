#pragma once

#include <QList>
#include <QString>

// The sections a detail screen is made of, in the order the goal screen
// shows them. Other kinds show a subset, in this order, plus their own.
enum class DetailSectionKind {
    header,
    description,
    status,
    priority,
    difficulty,
    startDate,
    targetDate,
    timeOfDay,
    targetDuration,
    repeats,
    notifications,
    categories,
    tags,
    accountability,
    steps,
    apps,
    shortcuts,
};

namespace DetailSections {

QList<DetailSectionKind> all();
// The section's part of its setting's name: "Header", "StartDate", "Shortcuts" …
QString settingName(DetailSectionKind kind);
// The name of one of the section's widgets, which tests and accessibility
// tools find it by: widgetName(startDate, "Button") is "startDateButton".
QString widgetName(DetailSectionKind kind, QStringView part);

} // namespace DetailSections
