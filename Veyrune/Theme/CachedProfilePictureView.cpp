#include "CachedProfilePictureView.h"

#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

CachedProfilePictureView::CachedProfilePictureView(
    StorageClient& storage, ImageCache& cache, qreal size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_loader(storage, cache, size)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    connect(&m_loader, &ProfilePictureLoader::changed, this, qOverload<>(&QWidget::update));
}

QSize CachedProfilePictureView::sizeHint() const
{
    const int side = qCeil(m_size);
    return { side, side };
}

void CachedProfilePictureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_loader.loadImage();
}

void CachedProfilePictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, m_size, m_size);
    const QImage image = m_loader.loadedImage();
    if (image.isNull()) {
        paintPlaceholder(painter, circle);
        return;
    }
    const qreal side = m_pictureSide.value_or(m_size);
    const qreal inset = (m_size - side) / 2;
    paintRound(painter, circle.adjusted(inset, inset, -inset, -inset), image);
}

void CachedProfilePictureView::setPictureSide(qreal side)
{
    m_pictureSide = side;
    update();
}

void CachedProfilePictureView::paintRound(QPainter& painter, const QRectF& circle, const QImage& image)
{
    painter.save();
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    // Filled, not fitted: the picture's shorter side spans the circle.
    const QSizeF scaled = QSizeF(image.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    painter.drawImage(target, image);
    painter.restore();
}

void CachedProfilePictureView::setInitials(const QString& initials, const QColor& color, const QFont& font)
{
    m_initials = initials;
    m_initialsColor = color;
    setFont(font);
    setAccessibleName(initials);
    update();
}

void CachedProfilePictureView::setPlaceholderSymbol(const QString& name)
{
    m_placeholderSymbol = name;
    update();
}

void CachedProfilePictureView::paintPlaceholder(QPainter& painter, const QRectF& circle) const
{
    if (m_initialsColor.isValid()) {
        paintInitials(
            painter, circle, m_initials, m_initialsColor, font(), palette().color(backgroundRole()));
        return;
    }
    if (!m_placeholderSymbol.isEmpty()) {
        Symbols::paint(painter, circle, m_placeholderSymbol, palette().color(QPalette::WindowText));
        return;
    }
    paintFigure(painter, circle, palette().color(QPalette::PlaceholderText));
}

void CachedProfilePictureView::paintInitials(QPainter& painter, const QRectF& circle, const QString& initials,
    const QColor& color, const QFont& font, const QColor& ground)
{
    painter.save();
    QColor faint = color;
    faint.setAlphaF(0.15f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint);
    painter.drawEllipse(circle);
    // The hue is the person's; its shade is deepened until the letters read on their patch.
    painter.setPen(ReadableColor::against(color, ReadableColor::blend(ground, color, 0.15)));
    painter.setFont(font);
    painter.drawText(circle, Qt::AlignCenter, initials);
    painter.restore();
}

void CachedProfilePictureView::paintFigure(QPainter& painter, const QRectF& circle, const QColor& ink)
{
    QPainterPath figure;
    figure.addEllipse(circle);
    const qreal s = circle.width();
    QPainterPath person;
    person.addEllipse(QPointF(circle.center().x(), circle.top() + s * 0.38), s * 0.17, s * 0.17);
    person.addEllipse(QPointF(circle.center().x(), circle.top() + s * 0.93), s * 0.33, s * 0.27);
    painter.fillPath(figure.subtracted(person.intersected(figure)), ink);
}
