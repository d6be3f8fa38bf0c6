#pragma once

#include <QString>

// The symbol of a file's type where no preview stands for it: one table for
// every files grid, and the documents' table of the note rows.
namespace FileIcon {

// What a file of a type the table does not know shows: a filled page on
// notes' rows and grids, an outlined one on an odyssey's files.
enum class Unknown { filledPage, page };

// By extension, lower-cased first.
QString symbolFor(const QString& extension, Unknown unknown = Unknown::filledPage);
// A document under a note, by extension, lower-cased first: its own short
// table (a Photoshop file is a picture on a tilted page, any other a filled
// page), since images and videos there show themselves.
QString documentSymbolFor(const QString& extension);

} // namespace FileIcon
