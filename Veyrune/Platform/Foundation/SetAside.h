#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Where the program keeps a file of its own that it could not read (the
// store, the settings) instead of writing over it: beside it, under
// "<file>.unreadable-<stamp>", so the person can look at it or have it back.
namespace SetAside {

// "<path>.unreadable-<yyyyMMdd-HHmmss>" in local time, with "-2", "-3" … when
// that name is taken.
QString freeName(const QString& path, const QDateTime& now);

// The files set aside from `path` that are still there (freeName's names,
// without the journals that travel with a store), the newest first.
QStringList found(const QString& path);

// When a file that found() lists was set aside, from its name.
QDateTime stampOf(const QString& setAsidePath);

} // namespace SetAside
