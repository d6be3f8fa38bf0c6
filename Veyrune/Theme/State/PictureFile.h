#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

// A picture the user chose from a file: its size is checked before a byte is
// read, and it is read and decoded on a worker thread (turned upright when
// the camera said so). The errors are sentences for the screen to show.
namespace PictureFile {

// Larger files are refused before reading.
constexpr qint64 MaxBytes = 50 * 1024 * 1024;

QCoro::Task<Result<QImage>> read(QString path);

} // namespace PictureFile
