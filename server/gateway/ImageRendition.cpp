#include "ImageRendition.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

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
    QImage image;
    if (format.isEmpty() || !reader.read(&image) || image.isNull())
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
