#include "PictureFile.h"

#include "Veyrune/Platform/Foundation/OffMainThread.h"

#include "Veyrune/Platform/Foundation/RegularFile.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

namespace {

Error tooLarge(const QString& name, qint64 size)
{
    return Error { QStringLiteral("\"%1\" is too large (%2 MB). Choose a picture under %3 MB.")
                       .arg(name)
                       .arg(size / (1024 * 1024))
                       .arg(MaxBytes / (1024 * 1024)) };
}

} // namespace

QCoro::Task<Result<QImage>> read(QString path)
{
    const QString name = QFileInfo(path).fileName();
    // Only a regular file is opened (a pipe or a device would hold the read), without waiting.
    auto file = std::make_shared<QFile>();
    if (auto opened = RegularFile::open(*file, path); !opened)
        co_return Error { opened.error().kind == RegularFile::Failure::Kind::notRegular
                ? QStringLiteral("\"%1\" is not a regular file.").arg(name)
                : QStringLiteral("\"%1\" cannot be opened.").arg(name) };
    if (file->size() > MaxBytes)
        co_return tooLarge(name, file->size());
    // Named rather than a temporary of the co_await expression (GCC 12 can destroy those twice).
    const QFuture<Result<QImage>> decoding = OffMainThread::run([file, name]() -> Result<QImage> {
        // Read no further than the bound, whatever the file grew to since.
        auto bytes = RegularFile::readUpTo(*file, MaxBytes);
        if (!bytes)
            return bytes.error().kind == RegularFile::Failure::Kind::tooLarge
                ? tooLarge(name, MaxBytes + 1)
                : Error { QStringLiteral("\"%1\" cannot be opened.").arg(name) };
        QBuffer buffer(&*bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            return Error { QStringLiteral("\"%1\" is not a picture Veyrune can read.").arg(name) };
        return image;
    });
    co_return co_await decoding;
}

} // namespace PictureFile
