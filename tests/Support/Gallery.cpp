#include "Gallery.h"

#include <QPainter>

namespace {
std::vector<GalleryEntry>& registry()
{
    static std::vector<GalleryEntry> entries;
    return entries;
}
} // namespace

GalleryRegistration::GalleryRegistration(GalleryEntry entry)
{
    registry().push_back(std::move(entry));
}

namespace Gallery {
QImage fadingPicture(QSize size, const QColor& top, const QColor& bottom)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient fade(0, 0, 0, size.height());
    fade.setColorAt(0, top);
    fade.setColorAt(1, bottom);
    painter.fillRect(picture.rect(), fade);
    return picture;
}

const std::vector<GalleryEntry>& entries()
{
    return registry();
}
} // namespace Gallery
