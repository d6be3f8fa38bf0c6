#include "Gallery.h"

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
const std::vector<GalleryEntry>& entries()
{
    return registry();
}
} // namespace Gallery
