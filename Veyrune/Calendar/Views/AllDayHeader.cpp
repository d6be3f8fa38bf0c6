#include "AllDayHeader.h"

#include "CalendarPainter.h"

#include "Veyrune/Calendar/State/CalendarFilterRules.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// A week's day titles: 4 points above, the title at most 58 high, 2 below.
constexpr double weekTitleHeight = 64;
constexpr double dayNumberSize = 32;
// Under the items: 4 points in either view; a day's rows also start 4 down.
constexpr double rowsBelow = 4;
constexpr double dayRowsAbove = 4;

// The row's label in the hours' column.
const QString AllDayLabel = QStringLiteral("All Day");

} // namespace

AllDayHeader::AllDayHeader(CalendarScreenState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("calendarAllDayRow"));
    setAccessibleName(QStringLiteral("Days and all-day items"));
    connect(&state, &CalendarScreenState::itemsChanged, this, &AllDayHeader::relayout);
    connect(&state, &CalendarScreenState::viewModeChanged, this, [this] {
        relayout();
        updateGeometry();
    });
}

// The week's header, with a title over each day's column and the items as chips;
// else a day's, as rows.
bool AllDayHeader::showsWeek() const
{
    return m_state.viewMode() == CalendarViewMode::week;
}

// A day shows no title over its column: the header above names it.
double AllDayHeader::titleHeight() const
{
    return showsWeek() ? weekTitleHeight : 0;
}

void AllDayHeader::setColumns(const GridColumns& columns)
{
    m_columns = columns;
    relayout();
}

QSize AllDayHeader::sizeHint() const
{
    // Without an all-day item or holiday in its days the row and its label take no room.
    if (m_rows == 0)
        return { 480, int(titleHeight()) };
    const double above = showsWeek() ? 0 : dayRowsAbove;
    return { 480, int(std::ceil(titleHeight() + above + m_rows * rowPitch() + rowsBelow)) };
}

// A week's chip: its caption-2 line with 2 above and below, the chips 1 apart.
// A day's row: its caption line with 3 above and below inside, 2 outside.
double AllDayHeader::rowPitch() const
{
    return chipSize().height() + (showsWeek() ? 1 : 4);
}

QSizeF AllDayHeader::chipSize() const
{
    if (showsWeek())
        return { m_columns.columnWidth() - 4,
            QFontMetricsF(TextStyle::font(TextStyle::Size::Caption2, font())).height() + 4 };
    return { m_columns.columnWidth() - 24,
        QFontMetricsF(TextStyle::font(TextStyle::Size::Caption, font())).height() + 6 };
}

QPointF AllDayHeader::chipOrigin(qsizetype column, qsizetype row) const
{
    if (showsWeek())
        return { m_columns.left(column) + 2, titleHeight() + row * rowPitch() };
    return { m_columns.left(column) + 12, dayRowsAbove + 2 + row * rowPitch() };
}

QString AllDayHeader::partName(int index) const
{
    // The same item comes back on each day of a week.
    const Chip& chip = m_chips[index];
    if (m_columns.days.size() < 2)
        return chip.item.displayTitle();
    return chip.item.displayTitle() + QStringLiteral(", ")
        + QLocale().toString(chip.day, QLocale::LongFormat);
}

void AllDayHeader::relayout()
{
    m_chips.clear();
    int rows = 0;
    // Hidden behind the month or the year, whose items are many: no day is laid out until a
    // day or a week shows (the grid then gives the columns again).
    if (!CalendarViewModes::showsHours(m_state.viewMode()))
        m_columns = {};
    for (qsizetype column = 0; column < m_columns.days.size(); ++column) {
        const QDate day = m_columns.days[column];
        // The items in the calendar's order, then the day's holidays; a day
        // alone sorts them together, a week's column keeps them so.
        QList<CalendarEventItem> allDay;
        for (const CalendarEventItem& item : m_state.items())
            if (item.isAllDay(m_state.timeZone())
                && item.startDate().toTimeZone(m_state.timeZone()).date() == day)
                allDay.append(item);
        allDay += m_state.holidaysOn(day);
        if (!showsWeek())
            sortCalendarItems(allDay);
        for (qsizetype row = 0; row < allDay.size(); ++row)
            m_chips.append({ allDay[row], day, QRectF(chipOrigin(column, row), chipSize()) });
        rows = std::max(rows, int(allDay.size()));
    }
    prepareFaces();
    if (rows != m_rows) {
        m_rows = rows;
        updateGeometry();
    }
    update();
}

void AllDayHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QDate today = Clock::now().toTimeZone(m_state.timeZone()).date();
    if (showsWeek()) {
        paintColumnEdges(painter);
        for (qsizetype column = 0; column < m_columns.days.size(); ++column)
            paintTitle(painter, column, today);
    }
    if (showsWeek())
        paintWeekChips(painter);
    else
        for (const Chip& chip : m_chips)
            CalendarPainter::paintBlock(painter, chip.rect, chip.face, m_faces.texts());
    if (const QRectF label = allDayLabelRect(); !label.isEmpty()) {
        painter.setFont(TextStyle::font(TextStyle::Size::Caption, font()));
        // In the text colour, as the day titles are: the label may stand on the background picture.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(label, allDayLabelAlignment(), AllDayLabel);
    }
}

// Each week day's column between two faint upright lines, down through its all-day items.
void AllDayHeader::paintColumnEdges(QPainter& painter) const
{
    QColor edge = palette().color(QPalette::PlaceholderText);
    edge.setAlphaF(0.2f);
    painter.save();
    painter.setPen(QPen(edge, 0.5));
    for (qsizetype column = 0; column < m_columns.days.size(); ++column)
        for (const double x : { m_columns.left(column), m_columns.left(column) + m_columns.columnWidth() })
            painter.drawLine(QPointF(x, 4), QPointF(x, height()));
    painter.restore();
}

// A week's chips: the item's dot (a step's checklist) and its title on a
// faint patch of its colour.
void AllDayHeader::paintWeekChips(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_chipFaces.texts().title);
    const QColor ground = palette().color(QPalette::Window);
    for (const Chip& chip : m_chips) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ReadableColor::blend(ground, chip.item.color(), 0.15));
        painter.drawRoundedRect(chip.rect, 3, 3);
        painter.setPen(palette().color(QPalette::WindowText));
        CalendarPainter::paintChip(
            painter, chip.rect, chip.face, m_chipFaces.texts(), CalendarPainter::allDayChipMark);
    }
    painter.restore();
}

// In the hours' column beside the all-day row: a week's centred in it, a
// day's against the row, clear of its edge.
QRectF AllDayHeader::allDayLabelRect() const
{
    const double gutter = m_columns.days.isEmpty() ? 0 : m_columns.left(0);
    if (gutter < 24 || m_rows == 0)
        return {};
    const double height = QFontMetrics(TextStyle::font(TextStyle::Size::Caption, font())).height();
    if (showsWeek())
        return { 0, titleHeight() + 2.0, gutter, height };
    return { 0, 7.0, gutter - 8.0, height };
}

Qt::Alignment AllDayHeader::allDayLabelAlignment() const
{
    return (showsWeek() ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignTop;
}

QRectF AllDayHeader::titleCell(qsizetype column) const
{
    return { m_columns.left(column), 4, m_columns.columnWidth(), weekTitleHeight - 6.0 };
}

QRectF AllDayHeader::dayNameRect(const QRectF& cell) const
{
    return { cell.left(), cell.top(), cell.width(),
        QFontMetricsF(TextStyle::font(TextStyle::Size::Caption, font())).height() };
}

// The day's number in its 32-point frame, 4 points under the weekday; today's circle fills the frame.
QRectF AllDayHeader::dayNumberRect(const QRectF& cell) const
{
    return { cell.center().x() - dayNumberSize / 2, dayNameRect(cell).bottom() + 4, dayNumberSize,
        dayNumberSize };
}

// The weekday as the locale shortens it ("Mon"), over the day's number; today's
// number is bold in blue on a light blue circle.
void AllDayHeader::paintTitle(QPainter& painter, qsizetype column, QDate today) const
{
    const QDate day = m_columns.days[column];
    const QRectF cell = titleCell(column);
    painter.setFont(TextStyle::font(TextStyle::Size::Caption, font()));
    // The row may stand on the calendar's background picture, where only the text colour is sure to read.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(
        dayNameRect(cell), Qt::AlignCenter, QLocale().dayName(day.dayOfWeek(), QLocale::ShortFormat));
    const bool isToday = day == today;
    painter.setFont(TextStyle::font(TextStyle::Size::Title3, isToday ? QFont::Bold : QFont::Normal, font()));
    const QRectF number = dayNumberRect(cell);
    if (isToday) {
        const ReadableColor::Tinted blue = todayLook();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(blue.fill);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(number);
        painter.setPen(blue.text);
    } else {
        painter.setPen(palette().color(QPalette::WindowText));
    }
    painter.drawText(number, Qt::AlignCenter, QString::number(day.day()));
}

ReadableColor::Tinted AllDayHeader::todayLook() const
{
    return ReadableColor::tinted(
        SectionLook::named(QStringLiteral("blue")), palette().color(QPalette::Window), 0.2);
}

QList<PaintedMark> AllDayHeader::paintedMarks() const
{
    const QLocale locale;
    QList<PaintedMark> shown;
    for (qsizetype column = 0; showsWeek() && column < m_columns.days.size(); ++column) {
        const QDate day = m_columns.days[column];
        const QRectF cell = titleCell(column);
        shown.append(PaintedMark::text(
            dayNameRect(cell).toAlignedRect(), locale.dayName(day.dayOfWeek(), QLocale::ShortFormat)));
        shown.append(PaintedMark::text(dayNumberRect(cell).toAlignedRect(), QString::number(day.day())));
    }
    if (const QRectF label = allDayLabelRect(); !label.isEmpty())
        shown.append(PaintedMark::text(label.toAlignedRect(), AllDayLabel));
    for (const Chip& chip : m_chips)
        shown += showsWeek() ? CalendarPainter::chipMarks(
                     chip.rect, chip.face, m_chipFaces.texts(), CalendarPainter::allDayChipMark)
                             : CalendarPainter::blockMarks(chip.rect, chip.face, m_faces.texts());
    return shown;
}

void AllDayHeader::prepareFaces()
{
    m_faces.begin(font(), palette());
    m_chipFaces.begin(font(), palette());
    const bool week = showsWeek();
    const QDateTime now = Clock::now();
    for (Chip& chip : m_chips)
        chip.face = week ? m_chipFaces.chip(chip.item, chip.rect, CalendarPainter::allDayChipMark)
                         : m_faces.block(chip.item, chip.rect, {}, now);
    update();
}

void AllDayHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (CalendarPainter::changesFaces(*event))
        prepareFaces();
}

void AllDayHeader::mouseReleaseEvent(QMouseEvent* event)
{
    for (const Chip& chip : m_chips)
        if (chip.rect.contains(event->position())) {
            Q_EMIT itemActivated(chip.item);
            return;
        }
    if (const qsizetype column = m_columns.columnAt(event->position().x()); column >= 0)
        Q_EMIT dayActivated(m_columns.days[column]);
}

void AllDayHeader::contextMenuEvent(QContextMenuEvent* event)
{
    for (const Chip& chip : m_chips)
        if (chip.rect.contains(event->pos()) && chip.item.itemCase() != CalendarEventItem::Case::holiday) {
            Q_EMIT menuRequested(chip.item, event->globalPos());
            return;
        }
}
