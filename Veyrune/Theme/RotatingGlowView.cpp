#include "RotatingGlowView.h"

#include "GeometryWatcher.h"
#include "GlowPainter.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

constexpr qreal WideStroke = 3;
constexpr qreal ThinStroke = 1;
constexpr int BlurRadius = 5;
constexpr int TurnMs = 3000;

QPainterPath roundedShape(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

RotatingGlowView::RotatingGlowView(QWidget* parent)
    : QWidget(parent)
    , m_rotation(new QVariantAnimation(this))
    , m_target(new GeometryWatcher([this] { trackTarget(); }, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    m_rotation->setStartValue(0.0);
    m_rotation->setEndValue(360.0);
    m_rotation->setDuration(TurnMs);
    m_rotation->setLoopCount(-1);
    connect(m_rotation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_phase = value.toReal();
        update();
    });
}

int RotatingGlowView::margin()
{
    return int(WideStroke) + 3 * BlurRadius;
}

void RotatingGlowView::setActive(bool active)
{
    if (std::exchange(m_active, active) == active)
        return;
    updateAnimation();
    update();
}

void RotatingGlowView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void RotatingGlowView::setColors(const QList<QColor>& colors)
{
    m_colors = colors;
    updateAnimation();
    update();
}

void RotatingGlowView::setGlowOpacity(double opacity)
{
    m_opacity = qBound(0.0, opacity, 1.0);
    update();
}

void RotatingGlowView::setPhase(qreal degrees)
{
    m_phase = degrees;
    update();
}

void RotatingGlowView::updateAnimation()
{
    // Turning on starts the ring again from its beginning.
    if (isDrawn() && isVisible()) {
        if (m_rotation->state() != QAbstractAnimation::Running) {
            m_phase = 0;
            m_rotation->start();
        }
    } else {
        m_rotation->stop();
    }
}

void RotatingGlowView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateAnimation();
}

void RotatingGlowView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateAnimation();
}

namespace {

// Whether `widget` is what a scroll area scrolls: the child of its viewport.
bool isScrolledPage(const QWidget& widget)
{
    const QWidget* viewport = widget.parentWidget();
    const auto* area
        = viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport;
}

} // namespace

void RotatingGlowView::follow(QWidget* target)
{
    // The glow lives on the page the editor is on (its window, or the
    // scrolled page it sits in, whose viewport must still clip it), not in
    // the editor's own column, which may end at the editor's edge and cut
    // the glow off there.
    QWidget* host = target->parentWidget();
    while (host && !host->isWindow() && !isScrolledPage(*host) && host->parentWidget())
        host = host->parentWidget();
    setParent(host);
    qDeleteAll(m_between);
    m_between.clear();
    for (QWidget* between = target->parentWidget(); between && between != host;
         between = between->parentWidget()) {
        auto* watcher = new GeometryWatcher([this] { trackTarget(); }, this);
        watcher->watch(between);
        m_between.append(watcher);
    }
    m_target->watch(target);
    // Living outside the editor's own column, the glow goes with the editor.
    connect(target, &QObject::destroyed, this, &QObject::deleteLater, Qt::UniqueConnection);
    trackTarget();
}

void RotatingGlowView::trackTarget()
{
    const int m = margin();
    const QWidget* target = m_target->watched();
    if (!target || !parentWidget())
        return;
    setGeometry(QRect(target->mapTo(parentWidget(), QPoint()), target->size()).adjusted(-m, -m, m, m));
    setVisible(target->isVisibleTo(parentWidget()));
    raise();
}

QImage RotatingGlowView::blurredRing(const QRectF& shape, qreal devicePixelRatio)
{
    const QString key
        = QStringLiteral("%1x%2@%3r%4").arg(width()).arg(height()).arg(devicePixelRatio).arg(m_cornerRadius);
    if (key == m_ringKey)
        return m_ring;
    QImage alpha(size() * devicePixelRatio, QImage::Format_Alpha8);
    alpha.setDevicePixelRatio(devicePixelRatio);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, WideStroke));
        painter.drawPath(roundedShape(shape, m_cornerRadius));
    }
    GlowPainter::blurAlpha(alpha, qRound(BlurRadius * devicePixelRatio / 2.0));
    m_ring = alpha;
    m_ringKey = key;
    return m_ring;
}

void RotatingGlowView::paintEvent(QPaintEvent*)
{
    if (!isDrawn())
        return;
    const qreal m = margin();
    const QRectF shape = QRectF(rect()).adjusted(m, m, -m, -m);
    QConicalGradient ring(shape.center(), -m_phase);
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        ring.setColorAt(double(i) / double(m_colors.size()), m_colors[i]);
    ring.setColorAt(1.0, m_colors.constFirst()); // closes the ring without a seam

    const qreal ratio = devicePixelRatioF();
    QImage glow(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(ratio);
    glow.fill(Qt::transparent);
    {
        QPainter layer(&glow);
        layer.fillRect(rect(), ring);
        layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layer.drawImage(QPointF(0, 0), blurredRing(shape, ratio));
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    painter.drawImage(QPointF(0, 0), glow);
    painter.setOpacity(m_opacity * 0.9);
    painter.setPen(QPen(QBrush(ring), ThinStroke));
    painter.drawPath(roundedShape(shape, m_cornerRadius));
}
