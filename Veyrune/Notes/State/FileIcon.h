#pragma once

#include <QString>

// The symbol of a file's type where no preview stands for it: a table for
// each files grid, and the documents' table of the note rows.
namespace FileIcon {

// Which grid's table names the symbol: the file cards of notes know the
// picture, video and design types they preview; an odyssey's files grid
// knows fewer of those, and sound files, and shows an outlined page for the
// rest.
enum class Table { card, odyssey };

// By extension, lower-cased first.
QString symbolFor(const QString& extension, Table table = Table::card);
// A document under a note, by extension, lower-cased first: its own short
// table (a Photoshop file is a picture on a tilted page, any other a filled
// page), since images and videos there show themselves.
QString documentSymbolFor(const QString& extension);

} // namespace FileIcon
