#include "VisibilitySections.h"
#include "Veyrune/Preferences/Appearance/State/PreferencesKindRules.h"

#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Models/ItemFamily.h"

#include <optional>
#include <utility>

namespace {

namespace Name = DetailSections::Name;

// A habit's time of day and time to complete have no switch here: their
// screen keeps them as the stored keys say.
bool offered(const SectionKey& key)
{
    const bool unswitched
        = visitPreferencesRules(key.kind(), [](auto rules) { return rules.timingUnswitched; });
    return !unswitched || (key.name() != Name::timeOfDay && key.name() != u"Duration");
}

QString labelOf(const SectionInfo& info)
{
    // The overview card is switched as the screen's "Header"; an event's end and a task's due date
    // as their "Target Date".
    if (info.key.name() == Name::header)
        return info.key.name();
    const bool namedOtherwise
        = visitPreferencesRules(info.key.kind(), [](auto rules) { return rules.targetDateRenamed; });
    if (namedOtherwise && info.key.name() == Name::targetDate)
        return QStringLiteral("Target Date");
    return info.title;
}

VisibilitySection kindSection(ItemKind kind)
{
    const QString title = ItemKinds::title(kind) + u's';
    VisibilitySection section { title.toLower(), title,
        VisibilityToggle {
            QStringLiteral("Show ") + title.toLower(), QStringLiteral("profile.show") + title },
        {} };
    const bool startAfterDifficulty
        = visitPreferencesRules(kind, [](auto rules) { return rules.startDateAfterDifficulty; });
    std::optional<VisibilityToggle> laterStart;
    for (const SectionInfo& info : DetailSections::of(kind)) {
        if (!info.key.hasSwitch() || !offered(info.key))
            continue;
        const VisibilityToggle toggle { labelOf(info), info.key.setting() };
        if (startAfterDifficulty && info.key.name() == Name::startDate)
            laterStart = toggle;
        else
            section.toggles.append(toggle);
        if (laterStart && info.key.name() == Name::difficulty)
            section.toggles.append(*std::exchange(laterStart, std::nullopt));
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
