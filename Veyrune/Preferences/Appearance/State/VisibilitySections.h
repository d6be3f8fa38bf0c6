#pragma once

#include <QList>
#include <QString>

#include <optional>

// The Appearance tab's "Visibility" group: a section per kind, whose
// switches are the kind's detail-screen sections as the section registry
// lists them (one key list for the screens and this tab), and "Time
// Tracking" with the statistics screen's switches and chart defaults.
struct VisibilityToggle
{
    QString label;
    QString key; // a Boolean setting, on unless set off
};

struct VisibilitySection
{
    QString id; // "goals" … "timeTracking"
    QString title;
    // The kind's own switch ("Show goals"), none for "Time Tracking".
    std::optional<VisibilityToggle> master;
    QList<VisibilityToggle> toggles;
};

struct ChartChoice
{
    QString text;
    QString value;
};

namespace VisibilitySections {

inline const QString ChartRangeKey = QStringLiteral("profile.defaultChartTimeRange");
inline const QString ChartTypeKey = QStringLiteral("profile.defaultChartType");

QList<VisibilitySection> all();
QList<ChartChoice> chartRanges();
QList<ChartChoice> chartTypes();

} // namespace VisibilitySections
