#include "ItemStatus.h"

namespace ItemStatus {

QString lowered(const std::optional<QString>& status, QStringView fallback)
{
    return status ? status->toLower() : fallback.toString();
}

bool isDone(const std::optional<QString>& status)
{
    return lowered(status) == u"done";
}

bool isCancelled(const std::optional<QString>& lifecycleStatus)
{
    return lowered(lifecycleStatus, u"") == u"cancelled";
}

} // namespace ItemStatus
