#pragma once

#include <QHash>
#include <QPainter>
#include <QPixmap>

// Pictures of shapes that cost far more to fill than to copy (antialiased,
// translucent, tall: the raster engine hands tall translucent fills to its
// thread pool, one hand-off per fill), kept by what they look like. `Key`
// holds everything the picture depends on, its size in device pixels and the
// ratio included, and is hashable.
template <typename Key>
class FaceShelf
{
public:
    explicit FaceShelf(qint64 budgetBytes)
        : m_budget(budgetBytes)
    { }

    // The picture kept under `key`; the first time, `draw(painter, rect)` draws
    // it into a transparent `pixels` at `ratio`, `rect` being its whole area in
    // logical coordinates.
    template <typename Draw>
    const QPixmap& face(const Key& key, QSize pixels, qreal ratio, Draw&& draw)
    {
        auto found = m_faces.constFind(key);
        if (found != m_faces.cend())
            return found.value();
        // Sizes come and go with layouts (a window dragged wider makes new
        // ones at every step): past the budget the shelf starts again rather
        // than growing.
        const qint64 needed = qint64(pixels.width()) * pixels.height() * 4;
        if (m_bytes + needed > m_budget) {
            m_faces.clear();
            m_bytes = 0;
        }
        m_bytes += needed;
        QPixmap pixmap(pixels);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels) / ratio));
        painter.end();
        return m_faces.insert(key, pixmap).value();
    }

    qsizetype size() const { return m_faces.size(); }

private:
    QHash<Key, QPixmap> m_faces;
    qint64 m_budget;
    qint64 m_bytes = 0;
};
