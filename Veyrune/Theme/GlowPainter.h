#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QRectF>

class QImage;
class QPainter;

// Soft glows around a shape, drawn the way the focus effects draw them: each
// layer is the shape filled (or its outline stroked) in one colour, blurred,
// and the layers are added to what lies below with the screen blend, so they
// only ever lighten it.
namespace GlowPainter {

struct Layer
{
    QColor color;
    qreal opacity;
    // How far the layer spreads, in pixels.
    qreal radius;
    // 0: the shape is filled; otherwise the width of its stroked outline.
    qreal strokeWidth = 0;
};

// Three box blurs in a row come close to a Gaussian blur of `radius`.
void blurAlpha(QImage& alpha, int radius);

// Draws the layers of `shape` over `area` (the painter's coordinates) at
// `opacity` (capped at 1). The blurred picture is kept (QPixmapCache) for
// the next glow of the same size, shape, layers and pixel ratio.
void paint(QPainter& painter, const QRectF& area, const QPainterPath& shape, const QList<Layer>& layers,
    qreal opacity, qreal devicePixelRatio);

// The two ways a level's glow is made: with a touch of white and of the
// theme's accent and a wide outline, or in the level's colour alone (beside
// the white) under a narrower outline.
enum class Recipe { Accented, Plain };
// The glow along a level slider's filled bar, in the level's `color`.
QList<Layer> sliderLayers(const QColor& color, const QColor& accent, Recipe recipe);
// The glow round a selected status capsule, in its `color`.
QList<Layer> statusLayers(const QColor& color, Recipe recipe);

// A rounded bar or capsule: radius half its height.
QPainterPath capsule(const QRectF& rect);

} // namespace GlowPainter
