#include "AppNotices.h"

AppNotices::AppNotices(QObject* parent)
    : QObject(parent)
{
    // Queued deliveries (a signal emitted off the main thread) copy these values.
    qRegisterMetaType<ItemRef>();
    qRegisterMetaType<ItemSection>();
    qRegisterMetaType<InAppToastMessage>();
    qRegisterMetaType<std::optional<ItemRef>>();
}
