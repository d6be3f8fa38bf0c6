#include "AppReferenceSync.h"

namespace AppReferenceSync {

const QSet<QString>& placementColumns()
{
    static const QSet<QString> columns { QStringLiteral("app_name"), QStringLiteral("app_path"),
        QStringLiteral("bundle_identifier"), QStringLiteral("window_layout"),
        QStringLiteral("target_monitor_index"), QStringLiteral("custom_x"), QStringLiteral("custom_y"),
        QStringLiteral("custom_width"), QStringLiteral("custom_height"), QStringLiteral("updated_at") };
    return columns;
}

} // namespace AppReferenceSync
