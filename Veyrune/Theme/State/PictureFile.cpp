#include "PictureFile.h"

#include "Veyrune/Platform/Foundation/OffMainThread.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

QCoro::Task<Result<QImage>> read(QString path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        co_return Error { QStringLiteral("\"%1\" cannot be opened.").arg(file.fileName()) };
    if (file.size() > MaxBytes)
        co_return Error { QStringLiteral("\"%1\" is too large (%2 MB). Choose a picture under %3 MB.")
                              .arg(file.fileName())
                              .arg(file.size() / (1024 * 1024))
                              .arg(MaxBytes / (1024 * 1024)) };
    // Named rather than a temporary of the co_await expression (GCC 12 can destroy those twice).
    const QFuture<QImage> decoding = OffMainThread::run([path] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        return reader.read();
    });
    const QImage image = co_await decoding;
    if (image.isNull())
        co_return Error { QStringLiteral("\"%1\" is not a picture Veyrune can read.").arg(file.fileName()) };
    co_return image;
}

} // namespace PictureFile
