#include "MonthView.h"

#include "CalendarPainter.h"

#include "Veyrune/Calendar/State/CalendarFilterRules.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/State/MonthGrid.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace {

constexpr double weekdayRow = 24;
constexpr double minimumCell = 80;
constexpr double numberHeight = 30;
constexpr double chipHeight = 16;
// The cell's room round its number and chips.
constexpr double cellPadding = 4;

// One day's items in their order, read in place from the lists that hold them.
using DayItems = QList<std::pair<DayOrder, const CalendarEventItem*>>;

// The items of each of `days` (whole weeks, in order), periods left out: the
// state's items on the day they start and the day's holidays, which
// `holidays` keeps while the result points into it.
QList<DayItems> itemsOfDays(
    const CalendarScreenState& state, const QList<QDate>& days, QList<QList<CalendarEventItem>>& holidays)
{
    QList<DayItems> shown(days.size());
    if (days.isEmpty())
        return shown;
    const QTimeZone& zone = state.timeZone();
    for (const CalendarEventItem& item : state.items()) {
        if (item.isPeriod())
            continue;
        const QDate start = item.startDate().toTimeZone(zone).date();
        if (const qint64 day = days.first().daysTo(start); start.isValid() && day >= 0 && day < days.size())
            shown[day].append({ DayOrder::of(item), &item });
    }
    holidays.resize(days.size());
    for (qsizetype day = 0; day < days.size(); ++day) {
        holidays[day] = state.holidaysOn(days[day]);
        for (const CalendarEventItem& holiday : std::as_const(holidays[day]))
            shown[day].append({ DayOrder::of(holiday), &holiday });
        std::stable_sort(shown[day].begin(), shown[day].end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    return shown;
}

} // namespace

MonthView::MonthView(CalendarScreenState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("calendarMonth"));
    setAccessibleName(QStringLiteral("Month"));
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_popover, &CalendarPopover::rowPressed, this, &MonthView::itemActivated);
    connect(&state, &CalendarScreenState::itemsChanged, this, &MonthView::relayout);
    relayout();
}

QSize MonthView::sizeHint() const
{
    return { 560, std::max(m_height, 400) };
}

int MonthView::heightForWidth(int) const
{
    return m_height;
}

void MonthView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MonthView::relayout()
{
    m_cells.clear();
    m_chips.clear();
    const QDate shown = m_state.selectedDate().toTimeZone(m_state.timeZone()).date();
    const QList<QDate> days = monthGridDays(shown, m_state.firstDayOfWeek());
    const double cellWidth = std::max(0.0, width() - 1.0) / 7;
    QList<QList<CalendarEventItem>> holidays;
    const QList<DayItems> byDay = itemsOfDays(m_state, days, holidays);
    double top = weekdayRow;
    QList<MonthWalk::Day> walked;
    for (qsizetype first = 0; first < days.size(); first += 7) {
        const qsizetype end = std::min(first + 7, days.size());
        // A crowded day shows its first chips and a line that counts the rest.
        const auto moreOn = [&](qsizetype day) {
            return int(std::max<qsizetype>(byDay[day].size() - monthChipsPerDay, 0))
                + m_state.unreadOn(days[day]);
        };
        qsizetype most = 0;
        for (qsizetype day = first; day < end; ++day)
            most = std::max(
                most, std::min<qsizetype>(byDay[day].size(), monthChipsPerDay) + (moreOn(day) > 0 ? 1 : 0));
        const double height = std::max(minimumCell, numberHeight + most * chipHeight + 4);
        for (qsizetype day = first; day < end; ++day) {
            const QRectF cell((day - first) * cellWidth, top, cellWidth, height);
            const qsizetype chips = std::min<qsizetype>(byDay[day].size(), monthChipsPerDay);
            const int more = moreOn(day);
            m_cells.append({ days[day], cell,
                days[day].month() == shown.month() && days[day].year() == shown.year(), more,
                more > 0 ? QRectF(cell.left() + cellPadding, cell.top() + numberHeight + chips * chipHeight,
                    cell.width() - 2 * cellPadding, chipHeight)
                         : QRectF() });
            walked.append({ days[day], {} });
            for (qsizetype i = 0; i < chips; ++i) {
                m_chips.append({ *byDay[day][i].second, days[day],
                    QRectF(cell.left() + cellPadding, cell.top() + numberHeight + i * chipHeight,
                        cell.width() - 2 * cellPadding, chipHeight) });
                walked.last().chips.append(BlockLayout::keyOf(*byDay[day][i].second));
            }
        }
        top += height;
    }
    m_walk.laidOut(std::move(walked), shown);
    prepareFaces();
    if (int(top) + 1 != m_height) {
        m_height = int(top) + 1;
        setMinimumHeight(m_height);
        updateGeometry();
    }
    update();
}

void MonthView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.setFont(TextStyle::font(TextStyle::Size::Caption, QFont::DemiBold, font()));
    // The names may stand on the calendar's background picture, where only the text colour is sure to read.
    painter.setPen(palette().color(QPalette::WindowText));
    for (int column = 0; column < 7; ++column)
        painter.drawText(weekdayRect(column), Qt::AlignCenter, weekdayName(column));
    const QDate today = Clock::now().toTimeZone(m_state.timeZone()).date();
    // One whole device pixel at the secondary ink's faintness: a half-point line would be smeared away on
    // a display of one pixel per point.
    QColor grid = palette().color(QPalette::WindowText);
    grid.setAlphaF(0.15);
    const QColor wash = CalendarPainter::cellWash(palette());
    // Days of the next and last months are quieter, but still read on the cell.
    const QColor otherMonth = ReadableColor::against(
        palette().color(QPalette::PlaceholderText), CalendarPainter::cellGround(palette()));
    for (qsizetype week = 0, chip = 0; week < m_cells.size(); week += 7) {
        const qsizetype end = std::min(week + 7, m_cells.size());
        QList<QRectF> shownCells;
        // Each day's chips, from the next to paint to the last: a day's chips follow one another.
        QVarLengthArray<std::pair<qsizetype, qsizetype>, 7> dayChips;
        for (qsizetype day = week; day < end; ++day) {
            if (m_cells[day].rect.intersects(exposed))
                shownCells.append(m_cells[day].rect);
            const qsizetype first = chip;
            while (chip < m_chips.size() && m_chips[chip].day == m_cells[day].day)
                ++chip;
            dayChips.append({ first, chip });
        }
        qsizetype nextNumber = week;
        // What stands on a cell is painted once the rows under it, and a line more for the words' overhang,
        // are.
        CalendarPainter::paintCellRow(painter, shownCells, wash, grid, [&](double painted) {
            for (; nextNumber < end && numberRect(m_cells[nextNumber]).bottom() + chipHeight <= painted;
                 ++nextNumber)
                if (m_cells[nextNumber].rect.intersects(exposed))
                    paintNumber(painter, m_cells[nextNumber], today, otherMonth);
            bool chipLook = false;
            for (auto& [next, last] : dayChips)
                for (; next < last && m_chips[next].rect.bottom() + chipHeight <= painted; ++next) {
                    if (!m_chips[next].rect.intersects(exposed))
                        continue;
                    if (!std::exchange(chipLook, true)) {
                        painter.setPen(palette().color(QPalette::WindowText));
                        painter.setFont(m_faces.texts().title);
                    }
                    CalendarPainter::paintChip(painter, m_chips[next].rect, m_chips[next].face,
                        m_faces.texts(), CalendarPainter::monthChipMark);
                }
        });
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(m_faces.texts().title);
        for (qsizetype day = week; day < end; ++day)
            if (const Cell& cell = m_cells[day]; cell.more > 0 && cell.moreRect.intersects(exposed))
                painter.drawText(cell.moreRect, Qt::AlignLeft | Qt::AlignVCenter, moreText(cell));
    }
    if (const int focused = focusedPart(); focused >= 0)
        paintFocusRing(painter, palette(), QRectF(partRect(focused)).adjusted(1, 1, -1, -1));
}

void MonthView::paintNumber(QPainter& painter, const Cell& cell, QDate today, const QColor& otherMonth) const
{
    painter.setFont(TextStyle::font(
        TextStyle::Size::Subheadline, cell.day == today ? QFont::Bold : QFont::Normal, font()));
    const QRectF place = numberRect(cell);
    if (cell.day == today) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(CalendarPainter::todayFill(palette()));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(place);
        painter.restore();
        painter.setPen(palette().color(QPalette::HighlightedText));
    } else {
        painter.setPen(cell.inMonth ? palette().color(QPalette::WindowText) : otherMonth);
    }
    painter.drawText(place, Qt::AlignCenter, QString::number(cell.day.day()));
}

QRectF MonthView::weekdayRect(int column) const
{
    const double cellWidth = std::max(0.0, width() - 1.0) / 7;
    return { column * cellWidth, 0, cellWidth, double(weekdayRow) };
}

// The names start on the grid's first day (the locale's), so that each
// stands over its own days, never on Sunday over a grid that starts Monday.
QString MonthView::weekdayName(int column) const
{
    const int weekday = (int(m_state.firstDayOfWeek()) - 1 + column) % 7 + 1;
    return QLocale().dayName(weekday, QLocale::ShortFormat);
}

QRectF MonthView::numberRect(const Cell& cell)
{
    return { cell.rect.left() + 4, cell.rect.top() + 4, 24, 24 };
}

QString MonthView::moreText(const Cell& cell)
{
    return QStringLiteral("+%1 more").arg(QLocale().toString(cell.more));
}

QList<PaintedMark> MonthView::paintedMarks() const
{
    QList<PaintedMark> shown;
    for (int column = 0; column < 7; ++column)
        shown.append(PaintedMark::text(weekdayRect(column).toAlignedRect(), weekdayName(column)));
    for (const Cell& cell : m_cells) {
        shown.append(PaintedMark::text(numberRect(cell).toAlignedRect(), QString::number(cell.day.day())));
        if (cell.more > 0)
            shown.append(PaintedMark::text(cell.moreRect.toAlignedRect(), moreText(cell)));
    }
    for (const Chip& chip : m_chips)
        shown += CalendarPainter::chipMarks(
            chip.rect, chip.face, m_faces.texts(), CalendarPainter::monthChipMark);
    return shown;
}

void MonthView::prepareFaces()
{
    m_faces.begin(font(), palette());
    for (Chip& chip : m_chips)
        chip.face = m_faces.chip(chip.item, chip.rect, CalendarPainter::monthChipMark);
    update();
}

void MonthView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (CalendarPainter::changesFaces(*event))
        prepareFaces();
}

void MonthView::mouseReleaseEvent(QMouseEvent* event)
{
    for (const Chip& chip : m_chips)
        if (chip.rect.contains(event->position())) {
            showPopover(chip);
            return;
        }
    for (const Cell& cell : m_cells)
        if (cell.rect.contains(event->position())) {
            Q_EMIT dayActivated(cell.day);
            return;
        }
}

QRect MonthView::partRect(int index) const
{
    return index < m_chips.size() ? m_chips[index].rect.toAlignedRect()
                                  : m_cells[index - m_chips.size()].rect.toAlignedRect();
}

QString MonthView::partName(int index) const
{
    // A repeating item shows on many days: each chip says its own.
    if (index < m_chips.size())
        return m_chips[index].item.displayTitle() + QStringLiteral(", ")
            + QLocale().toString(m_chips[index].day, QLocale::LongFormat);
    const Cell& cell = m_cells[index - m_chips.size()];
    const QString day = QLocale().toString(cell.day, QLocale::LongFormat);
    return cell.more > 0 ? day + QStringLiteral(", ") + moreText(cell) : day;
}

void MonthView::activatePart(int index)
{
    if (index < m_chips.size())
        showPopover(m_chips[index]);
    else
        Q_EMIT dayActivated(m_cells[index - m_chips.size()].day);
}

int MonthView::focusedPart() const
{
    return hasFocus() && m_walk.focused() ? partOf(*m_walk.focused()) : -1;
}

int MonthView::partOf(const MonthWalk::Stop& stop) const
{
    if (stop.chip < 0) {
        const auto cell = std::find_if(
            m_cells.cbegin(), m_cells.cend(), [&](const Cell& cell) { return cell.day == stop.day; });
        return cell == m_cells.cend() ? -1 : int(m_chips.size() + (cell - m_cells.cbegin()));
    }
    const auto first = std::find_if(
        m_chips.cbegin(), m_chips.cend(), [&](const Chip& chip) { return chip.day == stop.day; });
    return first == m_chips.cend() ? -1 : int(first - m_chips.cbegin()) + stop.chip;
}

void MonthView::keyPressEvent(QKeyEvent* event)
{
    const std::optional<BlockWalk::Step> step = BlockWalk::stepOf(event->key());
    if (step && event->modifiers() == Qt::NoModifier) {
        if (const std::optional<MonthWalk::Stop> next = m_walk.stepped(*step))
            focusStop(*next);
        return;
    }
    if (BlockWalk::opens(event->key())) {
        if (const int focused = focusedPart(); focused >= 0)
            activatePart(focused);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MonthView::focusStop(const MonthWalk::Stop& stop)
{
    m_walk.focus(stop);
    const int part = partOf(stop);
    if (part < 0)
        return;
    // The month scrolls in its page when its weeks are taller than the window.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            const QRect shown = partRect(part);
            area->ensureVisible(
                shown.center().x(), shown.center().y(), shown.width() / 2 + 8, shown.height() / 2 + 8);
            break;
        }
    update();
    announceFocus(*this, part);
}

void MonthView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Back on the month, a screen reader hears again where the keyboard is.
    if (const std::optional<MonthWalk::Stop> at = m_walk.focused() ? m_walk.focused() : m_walk.entry())
        focusStop(*at);
    update();
}

void MonthView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void MonthView::showPopover(const Chip& chip)
{
    // Moving straight from one chip's popover to another's keeps the second open.
    const auto closing = popover() ? CalendarPopover::Closing::byUser : CalendarPopover::Closing::byItself;
    m_popover.open(chip.item, chip.rect.toAlignedRect(), QStringLiteral("calendarChipPopover"), closing);
}
