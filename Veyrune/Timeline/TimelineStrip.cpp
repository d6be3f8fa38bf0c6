#include "Veyrune/Timeline/TimelineStrip.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"
#include "Veyrune/Timeline/State/TimelineLayout.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double narrowestItem = 30.0;
constexpr double reminderWidth = 20.0;

QColor blended(const QColor& over, const QColor& under)
{
    return ReadableColor::blend(under, over, over.alphaF());
}

// The strip's small type: the hour labels and the marker's time a little
// larger than the words on the items and zones.
QFont hourFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Caption, base);
}

QFont markerFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Caption, QFont::DemiBold, base);
}

QFont itemFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Caption2, base);
}

} // namespace

TimelineStrip::TimelineStrip(QWidget* parent)
    : QWidget(parent)
    , m_geometry(Clock::now().date())
{
    setObjectName(QStringLiteral("timelineStrip"));
    setAccessibleName(QStringLiteral("Timeline"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_now = Clock::now();
    setSelectedDate(m_now.toTimeZone(m_zone).date(), m_zone);
}

void TimelineStrip::setItems(const QList<CalendarEventItem>& items)
{
    const std::optional<CalendarEventItem> focused = focusedItem();
    m_items = items;
    relayout();
    // A rebuild gives the same items again: the focus stays on its item.
    m_focused = -1;
    if (focused)
        for (qsizetype i = 0; i < m_clickables.size(); ++i)
            if (m_clickables[i].item.id() == focused->id())
                m_focused = int(i);
    update();
}

void TimelineStrip::setSelectedDate(QDate date, const QTimeZone& zone)
{
    m_zone = zone;
    m_geometry = TimelineGeometry(date, zone);
    relayout();
    update();
}

void TimelineStrip::setNow(const QDateTime& now)
{
    const QRectF before = markerRect();
    m_now = now;
    update(before.united(markerRect()).toAlignedRect().adjusted(-1, 0, 1, 0));
}

void TimelineStrip::setLook(const Look& look)
{
    m_look = look;
    setFixedHeight(int(look.height));
    relayout();
    update();
    Q_EMIT lookChanged();
}

QSize TimelineStrip::sizeHint() const
{
    return { int(TimelineGeometry::contentWidth), int(m_look.height) };
}

void TimelineStrip::relayout()
{
    const double top = TimelineGeometry::topPadding;
    const double bandBottom = m_look.height - top;
    // Items without an end, shorter than nine minutes or ending before they start are 30 wide.
    const auto span = [](const CalendarEventItem& item) {
        if (!item.endDate())
            return narrowestItem;
        const double width
            = double(item.startDate().msecsTo(*item.endDate())) / 3'600'000.0 * TimelineGeometry::hourWidth;
        return std::max(width, narrowestItem);
    };
    m_zones.clear();
    for (const CalendarEventItem& item : TimelineLayout::zoneEvents(m_items))
        m_zones.append(
            { item, QRectF(m_geometry.x(item.startDate()), top, span(item), bandBottom), Shape::zone });
    m_clickables.clear();
    for (const TimelineLayout::ProcessedEvent& processed :
        TimelineLayout::processedEvents(m_items, m_look.height)) {
        // A group too large for the band still leaves each member a visible sliver.
        const double height = std::max(processed.layout.height, 2.0);
        m_clickables.append({ processed.event,
            QRectF(m_geometry.x(processed.event.startDate()), top + processed.layout.yOffset,
                span(processed.event), height),
            Shape::block });
    }
    for (const CalendarEventItem& item : TimelineLayout::reminderEvents(m_items))
        m_clickables.append({ item, QRectF(m_geometry.x(item.startDate()), top, reminderWidth, bandBottom),
            Shape::reminder });
}

std::optional<QRectF> TimelineStrip::itemRect(const QUuid& id) const
{
    for (const Placed& placed : m_clickables)
        if (placed.item.id() == id)
            return placed.rect;
    return std::nullopt;
}

std::optional<CalendarEventItem> TimelineStrip::itemAt(const QPointF& point) const
{
    // The last painted lies on top.
    for (auto it = m_clickables.crbegin(); it != m_clickables.crend(); ++it)
        if (it->rect.contains(point))
            return it->item;
    return std::nullopt;
}

std::optional<CalendarEventItem> TimelineStrip::focusedItem() const
{
    if (m_focused < 0 || m_focused >= m_clickables.size())
        return std::nullopt;
    return m_clickables[m_focused].item;
}

// The red rule stands on the current time itself with its label centred
// over it, so the line, not the label's edge, marks the moment.
QRectF TimelineStrip::markerRect() const
{
    const QFontMetricsF metrics(markerFont(font()));
    const double labelWidth
        = metrics.horizontalAdvance(formatTime(m_now, m_look.use24HourFormat, m_zone)) + 12.0;
    const double centre = m_geometry.x(m_now);
    return { centre - labelWidth / 2.0 - 1.0, 0.0, labelWidth + 2.0, m_look.height };
}

QColor TimelineStrip::background() const
{
    if (m_look.transparentBackground)
        return Qt::transparent;
    QColor ground = palette().color(QPalette::Window);
    ground.setAlphaF(0.95f);
    return ground;
}

void TimelineStrip::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF exposed = event->rect();
    if (const QColor ground = background(); ground.alpha() > 0)
        painter.fillRect(exposed, ground);
    paintGrid(painter, exposed);
    for (const Placed& zone : m_zones)
        if (zone.rect.intersects(exposed))
            paintZone(painter, zone);
    for (const Placed& placed : m_clickables) {
        if (!placed.rect.intersects(exposed))
            continue;
        if (placed.shape == Shape::reminder)
            paintReminder(painter, placed);
        else
            paintBlock(painter, placed);
    }
    if (hasFocus() && m_focused >= 0 && m_focused < m_clickables.size()) {
        painter.setPen(QPen(VeyruneStyle::focusRing(palette()), 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(m_clickables[m_focused].rect.adjusted(-2, -2, 2, 2), 5, 5);
    }
    if (markerRect().intersects(exposed))
        paintMarker(painter);
}

void TimelineStrip::paintGrid(QPainter& painter, const QRectF& exposed) const
{
    const double width = TimelineGeometry::hourWidth;
    const int first = std::max(0, int(std::floor(exposed.left() / width)));
    const int last = std::min(TimelineGeometry::totalHours - 1, int(std::ceil(exposed.right() / width)));
    QColor rule = TextStyle::color(TextStyle::Color::Secondary, palette());
    rule.setAlphaF(rule.alphaF() * 0.2f);
    painter.setFont(hourFont(font()));
    // The rule marks the hour's start in the upper half of the band, leaving the
    // lower half to the items below it.
    const double ruleHeight = (m_look.height - TimelineGeometry::topPadding) / 2.0;
    for (int column = first; column <= last; ++column) {
        const double x = column * width;
        painter.fillRect(QRectF(x, TimelineGeometry::topPadding, 1.0, ruleHeight), rule);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(hourLabelRect(column), Qt::AlignLeft | Qt::AlignVCenter,
            TimelineGeometry::hourLabel(column, m_look.use24HourFormat));
    }
}

void TimelineStrip::paintZone(QPainter& painter, const Placed& zone) const
{
    QColor fill = palette().color(QPalette::PlaceholderText);
    fill.setAlphaF(m_look.transparentBackground ? 0.75f : 0.5f);
    painter.fillRect(zone.rect, fill);
    painter.setPen(ThemeColors::inkOn(blended(fill, palette().color(QPalette::Window))));
    painter.setFont(itemFont(font()));
    const QRectF text = zoneTextRect(zone);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(zone.item.displayTitle(), Qt::ElideRight, int(text.width())));
}

void TimelineStrip::paintBlock(QPainter& painter, const Placed& block) const
{
    const QColor colour = block.item.color();
    QColor fill = colour;
    fill.setAlphaF(float(colour.alphaF() * 0.8));
    QPainterPath shape;
    shape.addRoundedRect(block.rect.adjusted(0.5, 0.5, -0.5, -0.5), 4.0, 4.0);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(colour, 1.0));
    painter.drawPath(shape);

    const QColor ink = ThemeColors::inkOn(blended(fill, palette().color(QPalette::Window)));
    const auto [titleRect, rest] = blockTextRects(block);
    if (titleRect.isEmpty())
        return;
    painter.save();
    painter.setClipPath(shape);
    painter.setFont(itemFont(font()));
    const QFontMetricsF metrics(painter.font());
    painter.setPen(ink);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(block.item.displayTitle(), Qt::ElideRight, titleRect.width()));
    if (const auto range = block.item.timeRangeText(m_look.use24HourFormat, m_zone)) {
        // The times are a little quieter than the title, but still read on the block.
        const QColor seen = blended(fill, palette().color(QPalette::Window));
        painter.setPen(ReadableColor::against(ReadableColor::blend(seen, ink, 0.85), seen));
        if (rest.width() > 0)
            painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(*range, Qt::ElideRight, rest.width()));
    }
    painter.restore();
}

void TimelineStrip::paintReminder(QPainter& painter, const Placed& reminder) const
{
    const QColor colour = reminder.item.color();
    const QPointF centre = reminder.rect.center();
    painter.fillRect(QRectF(centre.x() - 1.5, reminder.rect.top(), 3.0, reminder.rect.height()), colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, 10.0, 10.0);
    Symbols::paint(painter, QRectF(centre.x() - 5.0, centre.y() - 5.0, 10.0, 10.0),
        QStringLiteral("bell.fill"), ThemeColors::inkOn(colour));
}

void TimelineStrip::paintMarker(QPainter& painter) const
{
    const double centre = m_geometry.x(m_now);
    const QFont font = markerFont(this->font());
    const QString text = formatTime(m_now, m_look.use24HourFormat, m_zone);
    const QRectF label = markerLabelRect();
    painter.fillRect(QRectF(centre - 1.0, label.bottom(), 2.0, m_look.height - label.bottom()),
        ThemeColors::fill(ThemeColors::Role::Alert, palette()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::fill(ThemeColors::Role::Alert, palette()));
    painter.drawRoundedRect(label, 4.0, 4.0);
    painter.setPen(ThemeColors::onFill());
    painter.setFont(font);
    painter.drawText(label, Qt::AlignCenter, text);
}

QRectF TimelineStrip::hourLabelRect(int column) const
{
    const double width = TimelineGeometry::hourWidth;
    return { column * width, 0.0, width, TimelineGeometry::topPadding };
}

QRectF TimelineStrip::zoneTextRect(const Placed& zone)
{
    return zone.rect.adjusted(4.0, 0.0, -2.0, 0.0);
}

std::pair<QRectF, QRectF> TimelineStrip::blockTextRects(const Placed& block) const
{
    const QRectF inner = block.rect.adjusted(4.0, 4.0, -4.0, -4.0);
    if (inner.width() <= 0 || inner.height() <= 0)
        return {};
    const QFontMetricsF metrics(itemFont(font()));
    const double titleWidth = std::min(metrics.horizontalAdvance(block.item.displayTitle()), inner.width());
    return { QRectF(inner.left(), inner.top(), titleWidth, inner.height()),
        QRectF(
            inner.left() + titleWidth + 4.0, inner.top(), inner.width() - titleWidth - 4.0, inner.height()) };
}

QRectF TimelineStrip::markerLabelRect() const
{
    const QFontMetricsF metrics(markerFont(font()));
    const double width = metrics.horizontalAdvance(formatTime(m_now, m_look.use24HourFormat, m_zone)) + 12.0;
    return { m_geometry.x(m_now) - width / 2.0, 0.0, width, metrics.height() + 4.0 };
}

QList<PaintedMark> TimelineStrip::paintedMarks() const
{
    QList<PaintedMark> shown;
    for (int column = 0; column < TimelineGeometry::totalHours; ++column)
        shown.append(PaintedMark::text(hourLabelRect(column).toAlignedRect(),
            TimelineGeometry::hourLabel(column, m_look.use24HourFormat)));
    for (const Placed& zone : m_zones)
        shown.append(PaintedMark::text(zoneTextRect(zone).toAlignedRect(), zone.item.displayTitle()));
    for (const Placed& placed : m_clickables) {
        if (placed.shape == Shape::reminder) {
            const QPointF centre = placed.rect.center();
            shown.append(PaintedMark::mark(QRectF(centre - QPointF(10, 10), QSizeF(20, 20)).toAlignedRect(),
                placed.item.displayTitle()));
            shown.append(PaintedMark::mark(
                QRectF(centre - QPointF(5, 5), QSizeF(10, 10)).toAlignedRect(), QStringLiteral("bell.fill")));
            continue;
        }
        const auto [title, rest] = blockTextRects(placed);
        shown.append(PaintedMark::text(title.toAlignedRect(), placed.item.displayTitle()));
        if (const auto range = placed.item.timeRangeText(m_look.use24HourFormat, m_zone);
            range && rest.width() > 0)
            shown.append(PaintedMark::text(rest.toAlignedRect(), *range));
    }
    if (m_now.isValid())
        shown.append(PaintedMark::text(
            markerLabelRect().toAlignedRect(), formatTime(m_now, m_look.use24HourFormat, m_zone)));
    return shown;
}

void TimelineStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const std::optional<CalendarEventItem> hit = itemAt(event->position());
    if (!hit)
        return;
    for (qsizetype i = 0; i < m_clickables.size(); ++i)
        if (m_clickables[i].item.id() == hit->id())
            m_focused = int(i);
    update();
    Q_EMIT itemActivated(*hit, itemRect(hit->id())->toAlignedRect());
}

void TimelineStrip::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        return moveFocus(1);
    case Qt::Key_Left:
        return moveFocus(-1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (const auto item = focusedItem())
            Q_EMIT itemActivated(*item, m_clickables[m_focused].rect.toAlignedRect());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Keys walk the items by start, whatever row they sit in.
void TimelineStrip::moveFocus(int step)
{
    if (m_clickables.isEmpty())
        return;
    QList<int> order(m_clickables.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [this](int a, int b) { return m_clickables[a].rect.left() < m_clickables[b].rect.left(); });
    qsizetype at = order.indexOf(m_focused);
    if (at < 0) {
        // The first move lands on the item nearest now.
        const double now = m_geometry.x(m_now);
        at = std::find_if(order.cbegin(), order.cend(), [&](int i) {
            return m_clickables[i].rect.right() >= now;
        }) - order.cbegin();
        at = std::min(at, order.size() - 1);
    } else {
        at = std::clamp(at + step, qsizetype(0), order.size() - 1);
    }
    m_focused = order[at];
    const QRect rect = m_clickables[m_focused].rect.toAlignedRect();
    setAccessibleDescription(m_clickables[m_focused].item.displayTitle());
    update();
    Q_EMIT itemFocused(rect);
}

bool TimelineStrip::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto item = itemAt(help->pos()))
            QToolTip::showText(help->globalPos(), item->displayTitle(), this);
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return QWidget::event(event);
}
