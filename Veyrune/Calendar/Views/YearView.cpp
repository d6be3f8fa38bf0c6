#include "YearView.h"

#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int columns = 3;
// Cards stand 16 apart side by side and 20 apart from row to row, each holding its month 12 inside.
constexpr double spacing = 16;
constexpr double rowSpacing = 20;
constexpr double cardInset = 12;
// Inside a card the name, the weekday letters and the weeks stand 8 apart; the
// weeks 2 apart from each other and the days 2 apart side by side.
constexpr double stackSpacing = 8;
constexpr double dayGap = 2;
// A day is 20 high: its number over a row of dots 4 high, 1 apart.
constexpr double dayHeight = 20;
constexpr double numberHeight = 12;
constexpr double dotRow = 4;
constexpr double dotGap = 1;

QPainterPath shadowOf(const QRectF& card, double spread)
{
    QPainterPath shadow;
    shadow.addRoundedRect(
        card.translated(0, 1).adjusted(-spread, -spread, spread, spread), 8 + spread, 8 + spread);
    return shadow;
}

} // namespace

YearView::YearView(CalendarScreenState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("calendarYear"));
    setAccessibleName(QStringLiteral("Year"));
    connect(&state, &CalendarScreenState::itemsChanged, this, &YearView::relayout);
    relayout();
}

void YearView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void YearView::relayout()
{
    m_cards.clear();
    m_markers.clear();
    const int year = m_state.selectedDate().toTimeZone(m_state.timeZone()).date().year();
    const double cardWidth = std::max(0.0, (width() - spacing * (columns + 1)) / columns);
    // Each card is as high as its weeks need; a shorter card stands in the middle of its row.
    double top = spacing;
    for (int first = 1; first <= 12; first += columns) {
        double rowHeight = 0;
        for (int month = first; month < first + columns; ++month)
            rowHeight = std::max(rowHeight, cardHeight(QDate(year, month, 1)));
        for (int month = first; month < first + columns; ++month) {
            const QDate start(year, month, 1);
            const double height = cardHeight(start);
            m_cards.append({ start,
                QRectF(spacing + (month - first) * (cardWidth + spacing), top + (rowHeight - height) / 2,
                    cardWidth, height) });
        }
        top += rowHeight + rowSpacing;
    }
    if (const int height = int(std::ceil(top - rowSpacing + spacing)); height != m_height) {
        m_height = height;
        setMinimumHeight(m_height);
        updateGeometry();
    }
    const YearMarks& marks = m_state.yearMarks();
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1))
        if (QList<DayMarker> markers = marks.markersOf(day, m_state.holidaysOn(day)); !markers.isEmpty())
            m_markers.insert(day, std::move(markers));
    update();
}

void YearView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Card& card : m_cards)
        paintCard(painter, card);
}

void YearView::paintCard(QPainter& painter, const Card& card)
{
    const QLocale locale;
    const QDate today = Clock::now().toTimeZone(m_state.timeZone()).date();
    const bool current = card.month.year() == today.year() && card.month.month() == today.month();
    QPainterPath shape;
    shape.addRoundedRect(card.rect, 8, 8);
    // A soft shadow a point below lifts the card off the page.
    for (const auto& [spread, alpha] : { std::pair { 1.0, 0.04 }, std::pair { 0.0, 0.06 } })
        painter.fillPath(shadowOf(card.rect, spread), ThemeColors::shade(alpha));
    painter.fillPath(shape, palette().color(QPalette::Base));

    const CardLayout layout = layoutOf(card);
    painter.setFont(headingFont(current));
    // Blue here is the desktop's accent, its highlight, as under the month's
    // today: a user who chose another accent sees it on the current month's
    // name, deepened to read on the card, and around today's number.
    const QColor accent = palette().color(QPalette::Highlight);
    painter.setPen(current ? ReadableColor::against(accent, palette().color(QPalette::Base))
                           : palette().color(QPalette::WindowText));
    painter.drawText(
        layout.heading, Qt::AlignCenter, locale.monthName(card.month.month(), QLocale::LongFormat));

    painter.setFont(weekdayFont());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    for (int column = 0; column < 7; ++column)
        painter.drawText(layout.weekdays[column], Qt::AlignCenter, weekdayLetter(column));
    painter.setFont(numberFont());
    // The neighbouring months' days only frame the card's own: faint as
    // disabled words are, where the card's own read at 4.5:1.
    QColor outside = TextStyle::color(TextStyle::Color::Secondary, palette());
    outside.setAlphaF(outside.alphaF() * 0.3);
    for (const auto& [day, cell] : layout.days) {
        const bool inMonth = day.month() == card.month.month();
        painter.setPen(inMonth ? palette().color(QPalette::WindowText) : outside);
        const QRectF number = numberOf(cell);
        painter.drawText(number, Qt::AlignCenter, QString::number(day.day()));
        if (day == today) {
            painter.setPen(QPen(accent, 1));
            painter.setBrush(Qt::NoBrush);
            const double size = std::min({ 18.0, cell.width(), cell.height() });
            painter.drawEllipse(
                QRectF(number.center().x() - size / 2, number.center().y() - size / 2, size, size));
        }
        if (!inMonth)
            continue;
        const QList<DayMarker> markers = m_markers.value(day);
        const QList<QRectF> dots = dotsOf(day, cell);
        painter.setPen(Qt::NoPen);
        for (qsizetype m = 0; m < markers.size(); ++m) {
            // The kind's hue in a shade that stands out from the card.
            painter.setBrush(ReadableColor::markOn(markers[m].color, palette().color(QPalette::Base)));
            painter.drawEllipse(dots[m]);
        }
    }
}

double YearView::headingHeight() const
{
    return QFontMetricsF(headingFont(true)).height();
}

double YearView::weekdayHeight() const
{
    return QFontMetricsF(weekdayFont()).height();
}

double YearView::cardHeight(QDate month) const
{
    const qsizetype weeks = monthGridDays(month, m_state.firstDayOfWeek()).size() / 7;
    return cardInset * 2 + headingHeight() + stackSpacing + weekdayHeight() + stackSpacing + weeks * dayHeight
        + std::max<qsizetype>(0, weeks - 1) * dayGap;
}

YearView::CardLayout YearView::layoutOf(const Card& card) const
{
    CardLayout layout;
    const QRectF inner = card.rect.adjusted(cardInset, cardInset, -cardInset, -cardInset);
    layout.heading = QRectF(inner.left(), inner.top(), inner.width(), headingHeight());
    const double cellWidth = std::max(0.0, (inner.width() - 6 * dayGap) / 7);
    const double weekdayTop = layout.heading.bottom() + stackSpacing;
    for (int column = 0; column < 7; ++column)
        layout.weekdays.append(
            QRectF(inner.left() + column * (cellWidth + dayGap), weekdayTop, cellWidth, weekdayHeight()));
    const double daysTop = weekdayTop + weekdayHeight() + stackSpacing;
    const QList<QDate> days = monthGridDays(card.month, m_state.firstDayOfWeek());
    for (qsizetype i = 0; i < days.size(); ++i)
        layout.days.append({ days[i],
            QRectF(inner.left() + i % 7 * (cellWidth + dayGap), daysTop + i / 7 * (dayHeight + dayGap),
                cellWidth, dayHeight) });
    return layout;
}

QRectF YearView::numberOf(const QRectF& cell)
{
    const double top = cell.top() + (cell.height() - numberHeight - dotGap - dotRow) / 2;
    return QRectF(cell.left(), top, cell.width(), numberHeight);
}

// The letters stand at the program's smallest size, nine points to the body's
// thirteen, a point above the eight a smaller sheet could take: no text is drawn smaller.
QFont YearView::weekdayFont() const
{
    return TextStyle::smallest(font());
}

QFont YearView::numberFont() const
{
    return TextStyle::font(TextStyle::Size::Caption2, font());
}

QFont YearView::headingFont(bool currentMonth) const
{
    return TextStyle::font(TextStyle::Size::Headline, currentMonth ? QFont::Bold : QFont::Medium, font());
}

QString YearView::weekdayLetter(int column) const
{
    const int weekday = (int(m_state.firstDayOfWeek()) - 1 + column) % 7 + 1;
    return QLocale().dayName(weekday, QLocale::ShortFormat).left(1);
}

QList<QRectF> YearView::dotsOf(QDate day, const QRectF& cell) const
{
    const qsizetype count = m_markers.value(day).size();
    const double width = count * 5 - 1;
    QList<QRectF> dots;
    for (qsizetype m = 0; m < count; ++m)
        dots.append(QRectF(cell.center().x() - width / 2 + m * 5, numberOf(cell).bottom() + dotGap, 4, 4));
    return dots;
}

QList<PaintedMark> YearView::paintedMarks() const
{
    const QLocale locale;
    QList<PaintedMark> shown;
    for (const Card& card : m_cards) {
        const CardLayout layout = layoutOf(card);
        shown.append(PaintedMark::text(
            layout.heading.toAlignedRect(), locale.monthName(card.month.month(), QLocale::LongFormat)));
        for (int column = 0; column < 7; ++column)
            shown.append(PaintedMark::text(layout.weekdays[column].toAlignedRect(), weekdayLetter(column)));
        // The neighbouring months' days are left out: faint on purpose, they
        // are not read.
        for (const auto& [day, cell] : layout.days) {
            if (day.month() != card.month.month())
                continue;
            shown.append(PaintedMark::text(numberOf(cell).toAlignedRect(), QString::number(day.day())));
            for (const QRectF& dot : dotsOf(day, cell))
                shown.append(PaintedMark::mark(dot.toAlignedRect(), QStringLiteral("dot")));
        }
    }
    return shown;
}

void YearView::mouseReleaseEvent(QMouseEvent* event)
{
    for (const Card& card : m_cards)
        if (card.rect.contains(event->position())) {
            Q_EMIT monthActivated(card.month);
            return;
        }
}

QString YearView::partName(int index) const
{
    return QLocale().monthName(m_cards[index].month.month(), QLocale::LongFormat);
}
