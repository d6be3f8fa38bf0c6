#include "BlurView.h"

#include <QPainter>
#include <QPainterPath>

BlurView::BlurView(Material material, QWidget* parent)
    : QWidget(parent)
    , m_material(material)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void BlurView::setMaterial(Material material)
{
    m_material = material;
    update();
}

void BlurView::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    update();
}

void BlurView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void BlurView::setEdgeOpacity(qreal opacity)
{
    m_edgeOpacity = opacity;
    update();
}

QColor BlurView::fill() const
{
    QColor color = palette().color(QPalette::Window);
    if (!m_translucent)
        return color;
    switch (m_material) {
    case Material::WindowBackground:
        color.setAlphaF(0.92f);
        break;
    case Material::Sidebar:
        color.setAlphaF(0.8f);
        break;
    case Material::Popover:
        color.setAlphaF(0.88f);
        break;
    case Material::HudWindow:
        // The heads-up look is dark whatever the scheme.
        color = QColor(0x1e, 0x1e, 0x22);
        color.setAlphaF(0.78f);
        break;
    }
    return color;
}

void BlurView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    if (m_cornerRadius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        shape.addRoundedRect(edge, m_cornerRadius, m_cornerRadius);
        painter.fillPath(shape, fill());
    } else {
        shape.addRect(edge);
        painter.fillRect(rect(), fill());
    }
    if (!m_translucent)
        return;
    QColor hairline = palette().color(QPalette::WindowText);
    hairline.setAlphaF(float(m_edgeOpacity));
    painter.setPen(QPen(hairline, 1));
    painter.drawPath(shape);
}
