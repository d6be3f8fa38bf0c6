#include "TimeGridView.h"

#include "CalendarPainter.h"
#include "GridBlockRules.h"

#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/PaintRatio.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QPaintEvent>
#include <QPainter>

#include <array>

namespace {

using Case = CalendarEventItem::Case;

enum class Layer { period, timed, reminder };

Layer layerOf(const TimeGridView::Block& block)
{
    if (block.item.isPeriod())
        return Layer::period;
    return block.item.itemCase() == Case::reminder ? Layer::reminder : Layer::timed;
}

// "07:00" or "7 AM", "12 PM".
QString hourLabel(int hour, bool clock24)
{
    if (clock24)
        return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1 %2").arg(shown).arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QList<QDate> daysOf(const CalendarScreenState& state)
{
    const VisibleRange range = state.range();
    QList<QDate> days;
    for (QDate day = range.start.toTimeZone(state.timeZone()).date();
         LocalCalendar::startOfDay(day, state.timeZone()) < range.end; day = day.addDays(1))
        days.append(day);
    return days;
}

} // namespace

TimeGridView::TimeGridView(CalendarScreenState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("calendarTimeGrid"));
    setAccessibleName(QStringLiteral("Calendar time grid"));
    setMinimumHeight(int(24 * hourHeight()) + 1);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // The pointer over a block shows its split button.
    setMouseTracking(true);
    // Every pixel is painted (the base first), so nothing need be cleared under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&state, &CalendarScreenState::itemsChanged, this, &TimeGridView::relayout);
    // The current-time line follows the clock, and so do the blocks that
    // fade as their items start.
    m_minute.setInterval(60 * 1000);
    connect(&m_minute, &QTimer::timeout, this, &TimeGridView::prepareFaces);
    m_minute.start();
    connect(&m_popover, &CalendarPopover::rowPressed, this, &TimeGridView::itemActivated);
    connect(&m_drag, &GridDrag::changed, this, qOverload<>(&QWidget::update));
    connect(&m_drag, &GridDrag::paged, this,
        [this](int days) { m_state.setSelectedDate(m_state.selectedDate().addDays(days)); });
    relayout();
}

double TimeGridView::hourHeight() const
{
    return m_state.viewMode() == CalendarViewMode::week ? weekHourHeight : dayHourHeight;
}

void TimeGridView::setTheme(VeyruneTheme theme)
{
    m_theme = theme;
    update();
}

QSize TimeGridView::sizeHint() const
{
    return { 480, int(24 * hourHeight()) + 1 };
}

void TimeGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TimeGridView::relayout()
{
    const double hour = hourHeight();
    // A day's hours and a week's differ in height: the grid grows or shrinks with the mode.
    if (minimumHeight() != int(24 * hour) + 1) {
        setMinimumHeight(int(24 * hour) + 1);
        updateGeometry();
    }
    // Hidden behind the month or the year, whose items are many: no day is laid out until a
    // day or a week shows.
    const bool shown = CalendarViewModes::showsHours(m_state.viewMode());
    m_columns = { shown ? daysOf(m_state) : QList<QDate> {}, double(width()) };
    m_blocks.clear();
    const QTimeZone& zone = m_state.timeZone();
    const bool week = showsWeek();
    const double gap = week ? 4 : 2;
    // A week block stays a visible sliver however many share its day.
    const double narrowest = week ? 4 : 0;
    // A week's periods and reminders keep clear of its day lines; a day's span the grid.
    const double inset = week ? 2 : 0;
    // Each item's start is read in the zone once, not once per day.
    QList<QDateTime> localStarts;
    if (shown) {
        localStarts.reserve(m_state.items().size());
        for (const CalendarEventItem& item : m_state.items())
            localStarts.append(item.startDate().toTimeZone(zone));
    }
    for (qsizetype column = 0; column < m_columns.days.size(); ++column) {
        const DayBounds day = DayBounds::of(m_columns.days[column], zone);
        const double left = m_columns.left(column);
        const double width = m_columns.columnWidth();
        QList<CalendarEventItem> timed;
        QList<QDateTime> timedStarts;
        QList<Block> markers;
        for (qsizetype i = 0; i < m_state.items().size(); ++i) {
            const CalendarEventItem& item = m_state.items()[i];
            if (!isTimedOnDay(item, localStarts[i], day))
                continue;
            const BlockSpan span = blockSpan(item, localStarts[i], day, hour);
            if (item.isPeriod()) {
                m_blocks.append({ item, day.day,
                    QRectF(left + inset, span.top, std::max(0.0, width - 2 * inset), span.height) });
            } else if (item.itemCase() == Case::reminder) {
                markers.append(
                    { item, day.day, QRectF(left + inset, span.top, std::max(0.0, width - 2 * inset), 5) });
            } else {
                timed.append(item);
                timedStarts.append(localStarts[i]);
            }
        }
        const BlockLayout layout(timed);
        QHash<BlockLayout::Key, QDateTime> startOf;
        for (qsizetype i = 0; i < timed.size(); ++i)
            startOf.insert(BlockLayout::keyOf(timed[i]), timedStarts[i]);
        for (const BlockLayout::Entry& entry : layout.entries()) {
            const BlockSpan span
                = blockSpan(entry.item, startOf.value(BlockLayout::keyOf(entry.item)), day, hour);
            const ColumnSlot slot = columnSlot(entry, week ? left + 2 : left, width, gap, narrowest);
            m_blocks.append({ entry.item, day.day, QRectF(slot.left, span.top, slot.width, span.height) });
        }
        m_blocks += markers;
    }
    const QList<GridBlock> places(m_blocks.cbegin(), m_blocks.cend());
    m_split.laidOut(places, m_state.viewMode());
    m_walk.laidOut(places);
    prepareFaces();
    update();
    Q_EMIT laidOut();
}

void TimeGridView::prepareFaces()
{
    const bool week = showsWeek();
    CalendarPainter::Faces& faces = week ? m_weekFaces : m_dayFaces;
    faces.begin(font(), palette());
    const bool clock24 = m_state.use24HourFormat();
    const QTimeZone& zone = m_state.timeZone();
    const QDateTime now = Clock::now().toTimeZone(zone);
    QHash<std::pair<qint64, qint64>, QString> previous;
    if (clock24 == m_timeTextsIn24h)
        previous = std::move(m_timeTexts);
    m_timeTexts.clear();
    m_timeTextsIn24h = clock24;
    for (Block& block : m_blocks) {
        if (block.item.isPeriod())
            block.face = faces.period(block.item, block.rect);
        if (block.item.isPeriod() || block.item.itemCase() == Case::reminder)
            continue;
        const std::pair<qint64, qint64> key { block.item.startDate().toMSecsSinceEpoch(),
            block.item.endDate() ? block.item.endDate()->toMSecsSinceEpoch() : -1 };
        auto time = m_timeTexts.find(key);
        if (time == m_timeTexts.end()) {
            const QString kept = previous.take(key);
            time = m_timeTexts.insert(
                key, kept.isNull() ? block.item.timeRangeText(clock24, zone).value_or(QString()) : kept);
        }
        block.timeText = time.value();
        block.face = faces.block(block.item, block.rect, block.timeText, now);
    }
    m_hourLabels.clear();
    const QFont labels = TextStyle::font(TextStyle::Size::Caption, font());
    for (int hour = 0; hour < 24; ++hour) {
        QStaticText label(hourLabel(hour, clock24));
        label.setTextFormat(Qt::PlainText);
        label.prepare(QTransform(), labels);
        m_hourLabels.append(label);
    }
    update();
}

void TimeGridView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (CalendarPainter::changesFaces(*event))
        prepareFaces();
}

void TimeGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().color(QPalette::Base));
    paintToday(painter);
    paintHours(painter);
    paintDropSlot(painter);
    // A day's current-time line runs under its items and its periods veil
    // the items they cross; a week's periods lie under the items and its line over them.
    const bool week = showsWeek();
    if (!week)
        paintNow(painter);
    const CalendarPainter::Texts& texts = this->texts();
    const auto paintLayer = [&](Layer layer) {
        for (qsizetype i = 0; i < m_blocks.size(); ++i) {
            const Block& block = m_blocks[i];
            if (layerOf(block) != layer || !block.rect.intersects(exposed))
                continue;
            // A dragged block's words fade, its card and edges stay.
            const double dimmed = isDragged(block) ? 0.5 : 1.0;
            if (layer == Layer::period) {
                CalendarPainter::paintPeriod(painter, block.rect, block.face, texts);
            } else if (layer == Layer::reminder) {
                painter.setOpacity(dimmed);
                paintReminder(painter, block);
                painter.setOpacity(1.0);
            } else {
                CalendarPainter::paintBlock(painter, block.rect, block.face, texts, dimmed);
            }
        }
    };
    for (const Layer layer : week ? std::array { Layer::period, Layer::timed, Layer::reminder }
                                  : std::array { Layer::timed, Layer::period, Layer::reminder })
        paintLayer(layer);
    paintSplitButton(painter);
    if (week)
        paintNow(painter);
    paintFocus(painter);
    if (m_press && m_press->resized) {
        const bool top = m_press->edge == ResizeSnapping::Edge::top;
        const QString text = (top ? QStringLiteral("Starts at ") : QStringLiteral("Ends at "))
            + formatTime(top ? m_press->resized->start : m_press->resized->end, false, m_state.timeZone());
        // White words on a dark patch, 25 points out from the block: a
        // day's at its top left, a week's centred on the edge being moved.
        const QRectF around = m_press->block.rect;
        const QFont caption = TextStyle::font(TextStyle::Size::Caption, font());
        const QFontMetricsF metrics(caption);
        const QSizeF size(metrics.horizontalAdvance(text) + 12, metrics.height() + 6);
        const double edge = !week ? around.top() - 25
            : top                 ? around.top() - 25 - size.height() / 2
                                  : around.bottom() + 25 - size.height() / 2;
        const double left = week ? around.center().x() - size.width() / 2 : around.left();
        const QRectF label(QPointF(left, edge), size);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeColors::shade(0.8));
        painter.drawRoundedRect(label, 4, 4);
        painter.setPen(ThemeColors::onFill());
        painter.setFont(caption);
        painter.drawText(label, Qt::AlignCenter, text);
        painter.restore();
    }
}

// The week marks today's column with a faint wash of the accent.
void TimeGridView::paintToday(QPainter& painter)
{
    if (m_columns.days.size() < 2)
        return;
    const qsizetype column = m_columns.days.indexOf(Clock::now().toTimeZone(m_state.timeZone()).date());
    if (column < 0)
        return;
    painter.fillRect(QRectF(m_columns.left(column), 0, m_columns.columnWidth(), height()),
        ReadableColor::blend(
            palette().color(QPalette::Base), VeyruneThemes::accentColor(m_theme, palette()), 0.05));
}

void TimeGridView::paintHours(QPainter& painter)
{
    // The lines lie on the base alone, so their faint ink, the secondary ink
    // at a fifth, is mixed with it once and filled solid: translucent fills
    // cost far more per pixel. They are half a point wide, but never thinner
    // than one device pixel: on a screen of one pixel to the point a half
    // pixel would be smeared over a whole one at half the ink.
    const QColor base = palette().color(QPalette::Base);
    const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, palette());
    const QColor line = ReadableColor::blend(base, QColor(secondary.rgb()), secondary.alphaF() * 0.2);
    const qreal ratio = paintRatio(painter);
    const double thickness = std::max(1.0, std::round(0.5 * ratio)) / ratio;
    const auto onPixel = [ratio](double at) { return std::round(at * ratio) / ratio; };
    // A day's lines run on to the grid's right edge as a week's do.
    const double lineWidth = width() - GridColumns::gutter;
    for (int hour = 0; hour < 24; ++hour)
        painter.fillRect(
            QRectF(GridColumns::gutter, onPixel(hour * hourHeight()), lineWidth, thickness), line);
    // A week's every day is outlined, its first and last on their outer sides
    // too: the last one's inside the grid's right edge.
    const bool week = showsWeek();
    const qsizetype days = m_columns.days.size();
    for (qsizetype column = week ? 0 : 1; column < (week ? days + 1 : days); ++column)
        painter.fillRect(
            QRectF(std::min(onPixel(m_columns.left(column)), width() - thickness), 0, thickness, height()),
            line);

    painter.setPen(TextStyle::color(TextStyle::Color::Secondary, palette()));
    painter.setFont(TextStyle::font(TextStyle::Size::Caption, font()));
    for (qsizetype i = 0; i < m_hourLabels.size(); ++i)
        painter.drawStaticText(hourLabelRect(i).topLeft(), m_hourLabels[i]);
}

// The quarter hour a drag would start its item at: faint blue on a day, the
// theme's colour on a week.
void TimeGridView::paintDropSlot(QPainter& painter)
{
    const std::optional<QDateTime> slot = m_drag.slot();
    if (!slot)
        return;
    const QDateTime local = slot->toTimeZone(m_state.timeZone());
    const qsizetype column = m_columns.days.indexOf(local.date());
    if (column < 0)
        return;
    const double quarter = hourHeight() / 4;
    const int index = local.time().hour() * 4 + local.time().minute() / 15;
    const bool week = showsWeek();
    const QColor accent = week ? VeyruneThemes::accentColor(m_theme, palette())
                               : ColorNames::colorFromName(QStringLiteral("blue"));
    QColor tint = accent;
    tint.setAlphaF(week ? 0.2f : 0.1f);
    const QRectF area(m_columns.left(column), index * quarter, m_columns.columnWidth(), quarter);
    painter.fillRect(area, tint);
    // The wash alone is faint on a dark page; its edge stands out from the page (3:1).
    painter.save();
    painter.setPen(QPen(ReadableColor::markOn(accent, palette().color(QPalette::Base)), 1));
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

bool TimeGridView::isDragged(const Block& block) const
{
    return m_dragged && m_dragged->day == block.day && m_dragged->record == block.item.originalId()
        && m_dragged->step == block.item.originalStepId() && m_dragged->start == block.item.startDate();
}

QRectF TimeGridView::hourLabelRect(qsizetype index) const
{
    // Right-aligned, its top 8 above the hour's line; midnight's, on the top
    // edge, stands just under it.
    const QSizeF size = m_hourLabels[index].size();
    const double y = double(index) * hourHeight();
    return { QPointF(GridColumns::gutter - 8 - size.width(), std::max(0.0, y - 8)), size };
}

const CalendarPainter::Texts& TimeGridView::texts() const
{
    return (showsWeek() ? m_weekFaces : m_dayFaces).texts();
}

std::optional<QPointF> TimeGridView::nowPoint() const
{
    const QDateTime now = Clock::now().toTimeZone(m_state.timeZone());
    const qsizetype column = m_columns.days.indexOf(now.date());
    if (column < 0)
        return std::nullopt;
    return QPointF(
        m_columns.left(column), now.time().hour() * hourHeight() + now.time().minute() / 60.0 * hourHeight());
}

QList<PaintedMark> TimeGridView::paintedMarks() const
{
    QList<PaintedMark> shown;
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        const Block& block = m_blocks[i];
        if (block.item.isPeriod())
            shown += CalendarPainter::periodMarks(block.rect, block.face, texts());
        else if (block.item.itemCase() == Case::reminder)
            shown.append(PaintedMark::mark(block.rect.toAlignedRect(), block.item.title()));
        else
            shown += CalendarPainter::blockMarks(block.rect, block.face, texts());
    }
    for (qsizetype i = 0; i < m_hourLabels.size(); ++i)
        shown.append(PaintedMark::text(hourLabelRect(i).toAlignedRect(), m_hourLabels[i].text()));
    if (const std::optional<QPointF> now = nowPoint())
        shown.append(PaintedMark::mark(
            QRectF(*now - QPointF(4, 4), QSizeF(8, 8)).toAlignedRect(), QStringLiteral("now")));
    return shown;
}

void TimeGridView::paintNow(QPainter& painter)
{
    const std::optional<QPointF> now = nowPoint();
    if (!now)
        return;
    // A dot where the hours' column meets the grid, and a bar from it across
    // every day shown to the grid's right edge, centred on the time itself:
    // a marker hung below the time would read five minutes late against the
    // blocks, which stand on their exact minutes.
    constexpr double dot = 10;
    constexpr double bar = 3;
    const double dotLeft = GridColumns::gutter - 8;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red = ThemeColors::mark(ThemeColors::Role::Alert, palette());
    painter.fillRect(QRectF(dotLeft + dot, now->y() - bar / 2, width() - dotLeft - dot, bar), red);
    painter.setBrush(red);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(dotLeft + dot / 2, now->y()), dot / 2, dot / 2);
    painter.restore();
}

const TimeGridView::Block* TimeGridView::blockAt(const QPointF& point) const
{
    for (auto block = m_blocks.crbegin(); block != m_blocks.crend(); ++block)
        if (!block->item.isPeriod() && block->rect.contains(point))
            return &*block;
    return nullptr;
}

QDateTime TimeGridView::slotAt(const QPointF& point) const
{
    const qsizetype column = m_columns.columnAt(point.x());
    if (column < 0 || point.y() < 0)
        return {};
    const int quarter = std::clamp(int(point.y() / (hourHeight() / 4)), 0, 24 * 4 - 1);
    return LocalCalendar::at(
        m_columns.days[column], QTime(quarter / 4, quarter % 4 * 15), m_state.timeZone());
}

std::optional<ResizeSnapping::Edge> TimeGridView::edgeAt(const Block& block, const QPointF& point) const
{
    if (!GridBlockRules::isResizable(block.item))
        return std::nullopt;
    const double handle = ResizeSnapping::handleHeight(block.rect.height());
    if (point.y() < block.rect.top() + handle)
        return ResizeSnapping::Edge::top;
    if (point.y() > block.rect.bottom() - handle)
        return ResizeSnapping::Edge::bottom;
    return std::nullopt;
}

// A reminder is a line of its colour just under its time, with a bell on a
// disc of the colour standing over the line's middle.
void TimeGridView::paintReminder(QPainter& painter, const Block& block)
{
    constexpr double line = 3;
    constexpr double disc = 20;
    constexpr double bell = 10;
    const QColor color = ReadableColor::markOn(block.item.color(), palette().color(QPalette::Base));
    const QRectF rect = block.rect;
    painter.fillRect(QRectF(rect.left(), rect.top() + 2, rect.width(), line), color);
    const QRectF badge(rect.center().x() - disc / 2, rect.top() - 8, disc, disc);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(badge);
    painter.restore();
    Symbols::paint(painter, QRectF(badge.center() - QPointF(bell / 2, bell / 2), QSizeF(bell, bell)),
        QStringLiteral("bell.fill"), ThemeColors::onFill());
}

// White on a dark patch, over whatever the block shows.
void TimeGridView::paintSplitButton(QPainter& painter)
{
    // A press on a block hides it until the release.
    const std::optional<QRectF> button = m_split.button();
    if (!button || m_press)
        return;
    const double pad = m_split.padding();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::shade(0.7));
    painter.drawRoundedRect(*button, pad, pad);
    painter.restore();
    Symbols::paint(painter, button->adjusted(pad, pad, -pad, -pad), QStringLiteral("square.split.2x1"),
        ThemeColors::onFill());
}
