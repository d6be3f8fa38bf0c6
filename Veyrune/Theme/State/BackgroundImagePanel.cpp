#include "BackgroundImagePanel.h"

namespace BackgroundImagePanels {

QList<BackgroundImagePanel> all()
{
    return { BackgroundImagePanel::Sidebar, BackgroundImagePanel::DetailPane,
        BackgroundImagePanel::CalendarLeftPanel, BackgroundImagePanel::CalendarRightPanel };
}

QString fileName(BackgroundImagePanel panel)
{
    switch (panel) {
    case BackgroundImagePanel::Sidebar:
        return QStringLiteral("sidebar_background.jpg");
    case BackgroundImagePanel::DetailPane:
        return QStringLiteral("detail_background.jpg");
    case BackgroundImagePanel::CalendarLeftPanel:
        return QStringLiteral("calendar_left_panel_background.jpg");
    case BackgroundImagePanel::CalendarRightPanel:
        return QStringLiteral("calendar_right_panel_background.jpg");
    }
    return {};
}

} // namespace BackgroundImagePanels
