#include "ThemeSettings.h"

namespace ThemeSettings {

PanelKeys panelKeys(BackgroundImagePanel panel)
{
    const auto keys = [](const QString& prefix) {
        return PanelKeys { QStringLiteral("ui.%1BackgroundColors").arg(prefix),
            QStringLiteral("ui.%1BackgroundImageURL").arg(prefix),
            QStringLiteral("ui.%1BackgroundImageOpacity").arg(prefix) };
    };
    switch (panel) {
    case BackgroundImagePanel::Sidebar:
        return keys(QStringLiteral("sidebar"));
    case BackgroundImagePanel::DetailPane:
        return keys(QStringLiteral("detailPane"));
    case BackgroundImagePanel::CalendarLeftPanel:
        return keys(QStringLiteral("calendarLeftPanel"));
    case BackgroundImagePanel::CalendarRightPanel:
        return keys(QStringLiteral("calendarRightPanel"));
    }
    return {};
}

} // namespace ThemeSettings
