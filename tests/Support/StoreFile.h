#pragma once

#include <QString>

// Changes a store file behind the back of the store that has it open, as a
// damaged file or another program would.
namespace StoreFile {

// Runs `sql` on the file over a connection of its own; a failure fails the test.
void execute(const QString& storePath, const QString& sql);

} // namespace StoreFile
