#pragma once

#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"

#include <QDateTime>
#include <QString>

#include <memory>

// The program's one store, opened once at start with the app's schema. A
// store that cannot be opened (another program's file, a newer schema, a
// damaged file) is never deleted: the user may quit, or move it aside and
// start with an empty store while the old file stays where it was put.
namespace SharedStore {

// "Could not create ModelContainer: " and the reason, for the log and the dialog.
QString failureText(const Error& error);

Result<std::unique_ptr<ModelContainer>> open(const QString& path = ModelContainer::defaultStorePath());

// Renames the store file and its journal files to "<file>.unreadable-<stamp>"
// beside it and answers the store file's new path. Nothing is moved when the
// store file itself cannot be moved.
Result<QString> moveAside(const QString& path, const QDateTime& now);

} // namespace SharedStore
