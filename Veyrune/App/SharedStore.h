#pragma once

#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

// The program's one store, opened once at start with the app's schema. A
// store that cannot be opened is never deleted: a damaged one (another
// program's file, a newer schema, a broken file) may be moved aside so the
// program starts with an empty store while the old file stays where it was
// put; any other cause (a full or read-only disk, another program holding
// the file) passes, and nothing is touched meanwhile.
namespace SharedStore {

using Failure = ModelContainer::OpenFailure;

// "Could not create ModelContainer: " and the reason, for the log and the dialog.
QString failureText(const Failure& failure);

// A failure's fault also reads the disk: a full disk often reaches SQLite as
// an I/O error, a read-only one as a file it cannot open.
Result<std::unique_ptr<ModelContainer>, Failure> open(
    const QString& path = ModelContainer::defaultStorePath(),
    ModelContainer::Check check = ModelContainer::Check::atOpen);

// Renames the store file and its journal files to "<file>.unreadable-<stamp>"
// beside it and answers the store file's new path. Nothing is moved when the
// store file itself cannot be moved.
Result<QString> moveAside(const QString& path, const QDateTime& now);

// The stores moved aside from `path` that open cleanly now, the newest first.
QStringList restorable(const QString& path);

// Puts the set-aside store `from` back in the store's place; the store there
// now is kept aside in its turn ("<file>.unreadable-<stamp>-kept", never
// offered back), and its new path is the answer.
Result<QString> restore(const QString& from, const QString& path, const QDateTime& now);

// Leaves a set-aside store where it is ("<file>-kept"), never offered again.
Result<QString> keepAside(const QString& from);

} // namespace SharedStore
