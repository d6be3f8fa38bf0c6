#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// The picture scaled so that its longer side is `maxDimension` pixels (a
// smaller one is enlarged), the other side in proportion, and encoded as JPEG
// at `quality` (0 to 1). None when the picture is empty or cannot be encoded.
// Transparent parts become black, as JPEG has no transparency. Background
// pictures use 1200 and 0.8, profile pictures 100 and 0.8.
std::optional<QByteArray> compressedJPEGData(const QImage& image, int maxDimension, double quality);
