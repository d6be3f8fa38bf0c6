#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// A rounded card: a fill and an edge of one pixel, either or both
// translucent. Painted from pictures kept per width, look and pixel ratio, so
// that a card of any height costs a few copies: its top and bottom caps, and
// bands of its straight middle, which are alike row for row.
struct CardFace
{
    // How the edge is drawn: a filled ring just inside the card, or an
    // antialiased stroke along its outline.
    enum class Edge { ring, stroke };

    QColor fill;
    QColor edge;
    qreal radius = 12;
    Edge edgeKind = Edge::ring;

    // Paints the card over `rect`, whose edges lie on whole device pixels
    // (a widget's own rectangle, a list row's).
    void paint(QPainter& painter, const QRect& rect) const;

    // Draws the card directly, as the kept pictures show it.
    void draw(QPainter& painter, const QRectF& rect) const;

    // How many pictures are kept, for the tests that check the shelf stays small.
    static qsizetype keptPictures();
};
