#pragma once

#include <QDateTime>
#include <QVariant>

// One row changed on this device and not yet accepted by whoever this device
// syncs with: the row's unique value, the version of its latest change, and
// whether the change deleted the row (a tombstone, kept until accepted).
struct ChangeRecord
{
    QVariant key;
    qint64 version = 0;
    bool deleted = false;
    // When a tombstone's row was removed, in the server's time: the removal
    // is an edit like any other, and a later edit elsewhere wins over it.
    QDateTime removedAt;
    // For a tombstone of a row that belonged to another (a goal's step), the
    // unique value of that parent: the removal is one of the parent's changes.
    QVariant parentKey = {};
};
