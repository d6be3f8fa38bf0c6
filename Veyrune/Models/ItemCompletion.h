#pragma once

#include <QDateTime>
#include <QString>

namespace ItemCompletion {

// A goal or task the user declares done outside its screen (the tray, the
// calendar's sheet): completed now, its status "done", stamped and pending
// so the next push carries it.
template <typename Item>
void markDone(Item& item, const QDateTime& now)
{
    item.setCompletedAt(now);
    item.setStatus(QStringLiteral("done"));
    item.setUpdatedAt(now);
    item.setPending(true);
}

} // namespace ItemCompletion
