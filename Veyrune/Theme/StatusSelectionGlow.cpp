#include "StatusSelectionGlow.h"

#include "GeometryWatcher.h"
#include "GlowPainter.h"

#include <QEvent>
#include <QPainter>

StatusSelectionGlow::StatusSelectionGlow(QWidget* parent)
    : QWidget(parent)
    , m_target(new GeometryWatcher([this] { trackTarget(); }, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

int StatusSelectionGlow::margin()
{
    return 20;
}

void StatusSelectionGlow::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void StatusSelectionGlow::follow(QWidget* target)
{
    m_target->watch(target);
    if (!target) {
        hide();
        return;
    }
    trackTarget();
}

QWidget* StatusSelectionGlow::target() const
{
    return m_target->watched();
}

void StatusSelectionGlow::trackTarget()
{
    QWidget* target = m_target->watched();
    if (!target || !parentWidget())
        return;
    const int m = margin();
    const QPoint origin = target->mapTo(parentWidget(), QPoint(0, 0));
    setGeometry(QRect(origin, target->size()).adjusted(-m, -m, m, m));
    setVisible(target->isVisibleTo(parentWidget()));
    stackUnder(target);
}

void StatusSelectionGlow::setRecipe(GlowPainter::Recipe recipe)
{
    m_recipe = recipe;
    update();
}

void StatusSelectionGlow::paintEvent(QPaintEvent*)
{
    if (!m_target || !m_color.isValid())
        return;
    const qreal m = margin();
    const QRectF capsule = QRectF(rect()).adjusted(m, m, -m, -m);
    QPainter painter(this);
    GlowPainter::paint(painter, QRectF(rect()), GlowPainter::capsule(capsule),
        GlowPainter::statusLayers(m_color, m_recipe), 1.0, devicePixelRatioF());
}
