#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

class QFile;

// Opening the files that people and other programs put where the program
// looks (its settings, its store, a calendar folder, a chosen file). Only a
// regular file is opened, after following links: a named pipe would block the
// open or the read for good, a device like /dev/zero reads until memory runs
// out, and both report a size of 0, so a size check alone lets them through.
// What is read is bounded by the bytes actually read.
namespace RegularFile {

struct Failure
{
    enum class Kind {
        missing,
        notRegular,
        tooLarge,
        unreadable,
    };
    Kind kind;
    // In words for a log line or a list of skipped files: "not a regular file".
    QString message;
};

// Nothing at the path, a regular file (after links), or what else is there.
Result<void, Failure> check(const QString& path);

// Opens the path read-only into `file` when it is a regular file. The test
// and the open are one step, so a file swapped for a pipe in between is
// still refused, and the open itself never waits for a pipe's writer.
Result<void, Failure> open(QFile& file, const QString& path);

// Reads at most `maxBytes` of an opened file; one byte more makes it
// tooLarge, and so does a file whose size is already past the bound.
Result<QByteArray, Failure> readUpTo(QFile& file, qint64 maxBytes);

// open() and readUpTo() in one.
Result<QByteArray, Failure> read(const QString& path, qint64 maxBytes);

} // namespace RegularFile
