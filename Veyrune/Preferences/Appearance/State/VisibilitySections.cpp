#include "VisibilitySections.h"

#include "Veyrune/Detail/State/DetailSections.h"

namespace {

VisibilitySection kindSection(ItemKind kind)
{
    const QString title = ItemKinds::title(kind) + u's';
    VisibilitySection section { title.toLower(), title,
        VisibilityToggle {
            QStringLiteral("Show ") + title.toLower(), QStringLiteral("profile.show") + title },
        {} };
    for (const SectionInfo& info : DetailSections::of(kind)) {
        if (!info.key.hasSwitch())
            continue;
        // The overview card is switched as the screen's "Header".
        const bool header = info.key.name() == DetailSections::Name::header;
        section.toggles.append({ header ? info.key.name() : info.title, info.key.setting() });
    }
    return section;
}

VisibilitySection timeTracking()
{
    return { QStringLiteral("timeTracking"), QStringLiteral("Time Tracking"), std::nullopt,
        { { QStringLiteral("Show Time Statistics"), QStringLiteral("profile.showTimeStats") },
            { QStringLiteral("Show Charts"), QStringLiteral("profile.showCharts") },
            { QStringLiteral("Show Pomodoro Stats"), QStringLiteral("profile.showPomodoroStats") },
            { QStringLiteral("Show Productivity Insights"),
                QStringLiteral("profile.showProductivityInsights") },
            { QStringLiteral("Show Recent Sessions"), QStringLiteral("profile.showSessionsList") },
            { QStringLiteral("Show Export Button"), QStringLiteral("profile.showExportOptions") } } };
}

} // namespace

namespace VisibilitySections {

QList<VisibilitySection> all()
{
    QList<VisibilitySection> sections;
    for (const ItemKind kind : { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event,
             ItemKind::appointment, ItemKind::odyssey })
        sections.append(kindSection(kind));
    sections.append(timeTracking());
    return sections;
}

QList<ChartChoice> chartRanges()
{
    return { { QStringLiteral("Day"), QStringLiteral("day") },
        { QStringLiteral("Week"), QStringLiteral("week") },
        { QStringLiteral("Month"), QStringLiteral("month") },
        { QStringLiteral("Year"), QStringLiteral("year") } };
}

QList<ChartChoice> chartTypes()
{
    return { { QStringLiteral("Bar Chart"), QStringLiteral("bar") },
        { QStringLiteral("Line Chart"), QStringLiteral("line") },
        { QStringLiteral("Area Chart"), QStringLiteral("area") } };
}

} // namespace VisibilitySections
