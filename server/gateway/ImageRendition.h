#pragma once

#include <QByteArray>
#include <QSize>

class QImageReader;

#include <optional>
#include <string>

// A stored picture scaled for display, as the public render address asks:
// width and height fill the box and the overflow is cut off evenly (the
// hosted backend's default "cover"); with one of them the other follows the
// picture's proportions. Quality applies to JPEG output. A picture is
// decoded only at the size the rendition needs and only when it has at most
// MaximumPixels: a small file can unpack into gigabytes. A rendition is
// never larger than the stored picture.
struct ImageRendition
{
    static constexpr qint64 MaximumPixels = 4096 * 4096;

    int width = 0;
    int height = 0;
    int quality = 80;

    // Read from the query (?width=&height=&quality=); none when it asks for
    // no size or for one outside 1...2500.
    static std::optional<ImageRendition> fromQuery(
        const std::string& width, const std::string& height, const std::string& quality);

    // The scaled picture in its own format, or none when the bytes are not a
    // picture this server can read or it has more than MaximumPixels.
    std::optional<QByteArray> render(const QByteArray& original) const;

    // What tells this rendition from others of the same picture.
    QByteArray name() const;

private:
    ImageRendition withinStored(const QSize& stored) const;
    std::optional<QByteArray> scaled(
        QImageReader& reader, const QByteArray& format, const QSize& stored) const;
    QSize decodedSize(const QSize& stored) const;
};
