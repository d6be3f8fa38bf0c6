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

namespace {

constexpr int columns = 3;
constexpr int rows = 4;
// Cards stand 16 apart side by side and 20 apart from row to row, each holding its month 12 inside.
constexpr double spacing = 16;
constexpr double rowSpacing = 20;
constexpr double cardInset = 12;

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
    const double cardHeight = std::max(0.0, (height() - spacing * 2 - rowSpacing * (rows - 1)) / rows);
    for (int month = 1; month <= 12; ++month) {
        const int index = month - 1;
        m_cards.append({ QDate(year, month, 1),
            QRectF(spacing + index % columns * (cardWidth + spacing),
                spacing + index / columns * (cardHeight + rowSpacing), cardWidth, cardHeight) });
    }
    QList<CalendarEventItem> items = m_state.items();
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1))
        items += m_state.holidaysOn(day);
    const QHash<QDate, QList<CalendarEventItem>> byDay = itemsByDay(items, m_state.timeZone());
    for (auto day = byDay.cbegin(); day != byDay.cend(); ++day)
        m_markers.insert(day.key(), dayMarkers(day.value()));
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
    painter.setPen(current ? palette().color(QPalette::Link) : palette().color(QPalette::WindowText));
    painter.drawText(
        layout.heading, Qt::AlignCenter, locale.monthName(card.month.month(), QLocale::LongFormat));

    painter.setFont(TextStyle::font(TextStyle::Size::Caption2, font()));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    for (int column = 0; column < 7; ++column)
        painter.drawText(layout.weekdays[column], Qt::AlignCenter, weekdayLetter(column));
    for (const auto& [day, cell] : layout.days) {
        const bool inMonth = day.month() == card.month.month();
        painter.setPen(palette().color(inMonth ? QPalette::WindowText : QPalette::PlaceholderText));
        const QRectF number = cell.adjusted(0, 0, 0, -4);
        painter.drawText(number, Qt::AlignCenter, QString::number(day.day()));
        if (day == today) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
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

YearView::CardLayout YearView::layoutOf(const Card& card) const
{
    CardLayout layout;
    const QRectF inner = card.rect.adjusted(cardInset, cardInset, -cardInset, -cardInset);
    const double headingHeight = QFontMetricsF(headingFont(true)).height() + 4;
    layout.heading = QRectF(inner.left(), inner.top(), inner.width(), headingHeight);
    const double cellWidth = inner.width() / 7;
    // The weekday letters and up to six weeks share what the name leaves.
    const double lines = 7;
    const double cellHeight = (inner.height() - headingHeight) / lines;
    for (int column = 0; column < 7; ++column)
        layout.weekdays.append(
            QRectF(inner.left() + column * cellWidth, inner.top() + headingHeight, cellWidth, cellHeight));
    const QList<QDate> days = monthGridDays(card.month, m_state.firstDayOfWeek());
    for (qsizetype i = 0; i < days.size(); ++i)
        layout.days.append({ days[i],
            QRectF(inner.left() + i % 7 * cellWidth, inner.top() + headingHeight + (i / 7 + 1) * cellHeight,
                cellWidth, cellHeight) });
    return layout;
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
        dots.append(QRectF(cell.center().x() - width / 2 + m * 5, cell.bottom() - 4, 4, 4));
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
        for (const auto& [day, cell] : layout.days) {
            shown.append(
                PaintedMark::text(cell.adjusted(0, 0, 0, -4).toAlignedRect(), QString::number(day.day())));
            if (day.month() == card.month.month())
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
