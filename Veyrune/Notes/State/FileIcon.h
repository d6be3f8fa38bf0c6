#pragma once

#include <QString>

// The symbol of a file's type where no preview stands for it: one table for
// every files grid and note row.
namespace FileIcon {

// By extension, lower-cased first; "doc.fill" for anything not in the table.
QString symbolFor(const QString& extension);

} // namespace FileIcon
