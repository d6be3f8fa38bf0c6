#include "Veyrune/Theme/CardFace.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A ground that differs from pixel to pixel, so that a card copied with the
// wrong blending or in the wrong place shows.
QImage ground(QSize logical, qreal ratio)
{
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
    image.setDevicePixelRatio(ratio);
    return image;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    return largest;
}

struct Case
{
    const char* name;
    QRect card;
    CardFace face;
    qreal ratio;
    QPoint translation;
};

const QColor tint(int r, int g, int b, double alpha)
{
    QColor color(r, g, b);
    color.setAlphaF(alpha);
    return color;
}

} // namespace

// Each case follows one that differs from it in a single thing the picture
// depends on, so a shelf that forgot it in its key shows the earlier card.
TEST(CardFaceTest, aCardPaintedFromItsPicturesLooksAsDrawnDirectly)
{
    const QColor white = tint(255, 255, 255, 0.82);
    const QColor ink = tint(20, 20, 30, 0.10);
    const Case cases[] = {
        { "short card, drawn whole", QRect(4, 6, 300, 60), { white, ink, 12 }, 1, {} },
        { "tall card, from caps and bands", QRect(4, 6, 300, 900), { white, ink, 12 }, 1, {} },
        { "same card, another fill", QRect(4, 6, 300, 900), { tint(30, 30, 40, 0.82), ink, 12 }, 1, {} },
        { "same card, another edge", QRect(4, 6, 300, 900), { white, tint(200, 0, 0, 0.5), 12 }, 1, {} },
        { "same card, a stroked edge", QRect(4, 6, 300, 900),
            { white, tint(200, 0, 0, 0.5), 12, CardFace::Edge::stroke }, 1, {} },
        { "same card, another radius", QRect(4, 6, 300, 900), { white, ink, 6 }, 1, {} },
        { "same card at twice the pixels", QRect(4, 6, 300, 900), { white, ink, 6 }, 2, {} },
        { "height not a whole number of bands", QRect(0, 0, 250, 333), { white, ink, 12 }, 2, {} },
        { "a list row's card, under a translated painter", QRect(8, 37, 280, 150),
            { Qt::transparent, ink, 8 }, 1, QPoint(3, 211) },
        { "a capsule", QRect(0, 0, 280, 33), { tint(0, 0, 0, 0.04), tint(0, 0, 0, 0.14), 16 }, 1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSize area(320, 1000);
        QImage direct = ground(area, c.ratio);
        QImage layered = direct;
        QImage copied = direct;
        {
            QPainter painter(&direct);
            painter.translate(c.translation);
            c.face.draw(painter, c.card);
        }
        {
            // The whole card drawn on its own and laid over the ground: what
            // the pieces copied from the pictures must add up to.
            QImage layer(c.card.size() * c.ratio, QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(c.ratio);
            layer.fill(Qt::transparent);
            QPainter onLayer(&layer);
            c.face.draw(onLayer, QRectF(QPointF(0, 0), c.card.size()));
            onLayer.end();
            QPainter painter(&layered);
            painter.drawImage(c.card.topLeft() + c.translation, layer);
        }
        {
            QPainter painter(&copied);
            painter.translate(c.translation);
            c.face.paint(painter, c.card);
        }
        EXPECT_EQ(copied, layered);
        // Blending the card into a picture first rounds once more, most where
        // a faint edge lies over a faint fill.
        EXPECT_LE(largestDifference(direct, copied), 2);
    }
}

TEST(CardFaceTest, cardsOfOneWidthShareOnePictureWhateverTheirHeight)
{
    QImage image(400, 2400, QImage::Format_ARGB32_Premultiplied);
    const CardFace face { tint(10, 120, 200, 0.8), tint(0, 0, 0, 0.1), 12 };
    QPainter painter(&image);
    face.paint(painter, QRect(0, 0, 400, 200));
    const qsizetype kept = CardFace::keptPictures();
    for (int height = 210; height <= 2400; height += 37)
        face.paint(painter, QRect(0, 0, 400, height));
    EXPECT_EQ(CardFace::keptPictures(), kept);
}
