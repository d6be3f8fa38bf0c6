#include "CornerBadge.h"

#include "Veyrune/Theme/GeometryWatcher.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAbstractButton>
#include <QPainter>

#include <algorithm>

namespace {

// The dot's least side and how far it stands past the symbol's corner, right and up.
constexpr int LeastSide = 12;
constexpr int Reach = 8;

} // namespace

CornerBadge::CornerBadge(QAbstractButton& anchor, QWidget& surface)
    : QWidget(&surface)
    , m_anchor(&anchor)
{
    setObjectName(anchor.objectName() + QStringLiteral("Badge"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(TextStyle::badgeCount(surface.font()));
    // The button it stands on, and every holder up to the surface, can move it.
    for (QWidget* watched = &anchor; watched && watched != &surface; watched = watched->parentWidget())
        (new GeometryWatcher([this] { follow(); }, this))->watch(watched);
    connect(&anchor, &QObject::destroyed, this, &QObject::deleteLater);
    hide();
}

void CornerBadge::setCount(int count)
{
    m_count = count;
    setAccessibleName(QStringLiteral("%1 unread").arg(count));
    follow();
    update();
}

QRect CornerBadge::symbolRect() const
{
    if (!m_anchor)
        return {};
    // A symbol-only button draws its icon centred.
    QRect symbol(QPoint(0, 0), m_anchor->iconSize());
    symbol.moveCenter(m_anchor->rect().center());
    return QRect(m_anchor->mapTo(parentWidget(), symbol.topLeft()), symbol.size());
}

QSize CornerBadge::sizeHint() const
{
    const QFontMetrics words(font());
    return { std::max(LeastSide, words.horizontalAdvance(QString::number(m_count))),
        std::max(LeastSide, words.height()) };
}

void CornerBadge::follow()
{
    const bool shown = m_anchor && m_count > 0 && m_anchor->isVisibleTo(parentWidget());
    if (!shown) {
        hide();
        return;
    }
    const QRect symbol = symbolRect();
    const QSize side = sizeHint();
    setGeometry(
        symbol.x() + symbol.width() + Reach - side.width(), symbol.y() - Reach, side.width(), side.height());
    show();
    raise();
}

void CornerBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::fill(ThemeColors::Role::Alert, palette()));
    // A round dot; a count too wide for it stretches it into a capsule.
    const qreal radius = std::min(width(), height()) / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.setPen(ThemeColors::onFill());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
}
