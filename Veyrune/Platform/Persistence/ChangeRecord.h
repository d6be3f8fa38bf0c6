#pragma once

#include <QVariant>

// One row changed on this device and not yet accepted by whoever this device
// syncs with: the row's unique value, the version of its latest change, and
// whether the change deleted the row (a tombstone, kept until accepted).
struct ChangeRecord
{
    QVariant key;
    qint64 version = 0;
    bool deleted = false;
};
