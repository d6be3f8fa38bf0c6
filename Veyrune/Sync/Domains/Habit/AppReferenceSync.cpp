#include "AppReferenceSync.h"

namespace AppReferenceSync {

const RecordFields::ColumnNames& placementColumns()
{
    static const RecordFields::ColumnNames columns { "app_name", "app_path", "bundle_identifier",
        "window_layout", "target_monitor_index", "custom_x", "custom_y", "custom_width", "custom_height",
        "updated_at" };
    return columns;
}

} // namespace AppReferenceSync
