#include "BlurView.h"

#include <QPainter>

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
    painter.fillRect(rect(), fill());
    if (!m_translucent)
        return;
    QColor hairline = palette().color(QPalette::WindowText);
    hairline.setAlphaF(0.12f);
    painter.setPen(QPen(hairline, 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
