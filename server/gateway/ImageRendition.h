#pragma once

#include <QByteArray>

#include <optional>
#include <string>

// A stored picture scaled for display, as the public render address asks:
// width and height fill the box and the overflow is cut off evenly (the
// hosted backend's default "cover"); with one of them the other follows the
// picture's proportions. Quality applies to JPEG output.
struct ImageRendition
{
    int width = 0;
    int height = 0;
    int quality = 80;

    // Read from the query (?width=&height=&quality=); none when it asks for
    // no size or for one outside 1...2500.
    static std::optional<ImageRendition> fromQuery(
        const std::string& width, const std::string& height, const std::string& quality);

    // The scaled picture in its own format, or none when the bytes are not a
    // picture this server can read.
    std::optional<QByteArray> render(const QByteArray& original) const;
};
