#include "ImageCompression.h"

#include <QBuffer>
#include <QImageWriter>

std::optional<QByteArray> compressedJPEGData(const QImage& image, int maxDimension, double quality)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0 || maxDimension <= 0)
        return std::nullopt;
    const double aspect = double(image.width()) / double(image.height());
    const QSize target = aspect > 1 ? QSize(maxDimension, qMax(1, qRound(maxDimension / aspect)))
                                    : QSize(qMax(1, qRound(maxDimension * aspect)), maxDimension);
    const QImage scaled = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(qBound(0, qRound(quality * 100), 100));
    if (!writer.write(scaled))
        return std::nullopt;
    return jpeg;
}
