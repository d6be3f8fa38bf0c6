#include "ImageRendition.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int MaximumSide = 2500;

int number(const std::string& text)
{
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? value : -1;
}

} // namespace

std::optional<ImageRendition> ImageRendition::fromQuery(
    const std::string& width, const std::string& height, const std::string& quality)
{
    ImageRendition rendition;
    rendition.width = width.empty() ? 0 : number(width);
    rendition.height = height.empty() ? 0 : number(height);
    if (!quality.empty())
        rendition.quality = number(quality);
    const auto inRange = [](int side) { return side >= 0 && side <= MaximumSide; };
    if (!inRange(rendition.width) || !inRange(rendition.height)
        || (rendition.width == 0 && rendition.height == 0) || rendition.quality < 20
        || rendition.quality > 100)
        return std::nullopt;
    return rendition;
}

std::optional<QByteArray> ImageRendition::render(const QByteArray& original) const
{
    QBuffer input;
    input.setData(original);
    QImageReader reader(&input);
    const QByteArray format = reader.format();
    const QSize stored = reader.size();
    if (format.isEmpty() || !stored.isValid() || qint64(stored.width()) * stored.height() > MaximumPixels)
        return std::nullopt;
    // A header that understates the picture still cannot unpack past the cap.
    reader.setAllocationLimit(int(MaximumPixels * 4 / (1024 * 1024)) + 1);
    const ImageRendition within = withinStored(stored);
    // Asked at its own size (or larger), the picture goes out as stored.
    if (within.width == stored.width() && within.height == stored.height())
        return original;
    return within.scaled(reader, format, stored);
}

// Never larger than the stored picture: scaling up costs the time of a large
// picture and shows nothing more, so a box past it shrinks to the scale of
// the stored picture, in the box's proportions.
ImageRendition ImageRendition::withinStored(const QSize& stored) const
{
    ImageRendition within = *this;
    const double widthScale = width > 0 ? double(width) / stored.width() : 0;
    const double heightScale = height > 0 ? double(height) / stored.height() : 0;
    const double scale = width > 0 && height > 0 ? std::max(widthScale, heightScale)
        : width > 0                              ? widthScale
                                                 : heightScale;
    if (scale <= 1)
        return within;
    const auto shrunk = [scale](int side, int limit) {
        return side > 0 ? std::clamp(int(std::lround(side / scale)), 1, limit) : 0;
    };
    within.width = shrunk(width, stored.width());
    within.height = shrunk(height, stored.height());
    if (within.width == 0)
        within.width = stored.width();
    if (within.height == 0)
        within.height = stored.height();
    return within;
}

std::optional<QByteArray> ImageRendition::scaled(
    QImageReader& reader, const QByteArray& format, const QSize& stored) const
{
    const QSize decoded = decodedSize(stored);
    if (decoded != stored)
        reader.setScaledSize(decoded);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;

    QImage scaled;
    if (width > 0 && height > 0) {
        scaled = image.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        scaled = scaled.copy((scaled.width() - width) / 2, (scaled.height() - height) / 2, width, height);
    } else if (width > 0) {
        scaled = image.scaledToWidth(width, Qt::SmoothTransformation);
    } else {
        scaled = image.scaledToHeight(height, Qt::SmoothTransformation);
    }

    QByteArray output;
    QBuffer buffer(&output);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(scaled))
        return std::nullopt;
    return output;
}

// The smallest size, in the picture's proportions, that still fills the
// asked box; a picture smaller than the box is decoded as it is.
QSize ImageRendition::decodedSize(const QSize& stored) const
{
    const QSize box(width > 0 ? width : stored.width(), height > 0 ? height : stored.height());
    const QSize fill = width > 0 && height > 0 ? stored.scaled(box, Qt::KeepAspectRatioByExpanding)
        : width > 0                            ? stored.scaled(width, stored.height(), Qt::KeepAspectRatio)
                                               : stored.scaled(stored.width(), height, Qt::KeepAspectRatio);
    if (fill.width() >= stored.width() || fill.height() >= stored.height())
        return stored;
    return fill;
}

QByteArray ImageRendition::name() const
{
    return QByteArray::number(width) + 'x' + QByteArray::number(height) + 'q' + QByteArray::number(quality);
}
