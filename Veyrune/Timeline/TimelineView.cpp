#include "Veyrune/Timeline/TimelineView.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Timeline/TimelineItemPopover.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

constexpr int followMs = 30'000;
// The header's pill sits this far from the view's right edge and from the strip's end.
constexpr int headerInset = 6;
// And this far below the top, clear of the hour labels' row when the strip is tall enough.
constexpr int headerTop = 10;

// The arrows' symbols, a little smaller than the close button's.
constexpr int arrowSymbol = 14;
constexpr int closeSymbol = 16;
constexpr int dotDiameter = 12;

// Drawn at twice its size, so it stays round on a high-density screen.
QIcon dotIcon(double opacity, const QColor& colour)
{
    QPixmap pixmap(QSize(2 * dotDiameter, 2 * dotDiameter));
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour;
    fill.setAlphaF(float(opacity));
    // The outline keeps the faint dot of follow mode visible on any background.
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0.5, 0.5, dotDiameter - 1.0, dotDiameter - 1.0));
    return QIcon(pixmap);
}

} // namespace

TimelineView::TimelineView(AppNotices& center, QWidget* parent)
    : QWidget(parent)
    , m_center(center)
    , m_scroll(new QScrollArea(this))
    , m_strip(new TimelineStrip)
    , m_header(new CardFrame(CardFrame::Surface::raised, this))
{
    setObjectName(QStringLiteral("timelineView"));
    m_scroll->setObjectName(QStringLiteral("timelineScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_strip);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_strip->resize(m_strip->sizeHint());
    m_scrollAnimation = new QPropertyAnimation(m_scroll->horizontalScrollBar(), "value", this);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutCubic);

    const QColor ink = palette().color(QPalette::WindowText);
    m_header->setObjectName(QStringLiteral("timelineHeader"));
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(6, 6, 6, 6);
    header->setSpacing(8);
    QToolButton* back = headerButton(
        QStringLiteral("Scroll Backward"), QStringLiteral("arrowtriangle.backward.fill"), ink, arrowSymbol);
    m_dot = headerButton(QStringLiteral("Following Current Time"), QString(), ink, dotDiameter);
    QToolButton* forward = headerButton(
        QStringLiteral("Scroll Forward"), QStringLiteral("arrowtriangle.forward.fill"), ink, arrowSymbol);
    QToolButton* close = headerButton(QStringLiteral("Close Timeline"), QStringLiteral("xmark.circle.fill"),
        palette().color(QPalette::PlaceholderText), closeSymbol);
    back->setObjectName(QStringLiteral("scrollBackward"));
    m_dot->setObjectName(QStringLiteral("returnToCurrentTime"));
    forward->setObjectName(QStringLiteral("scrollForward"));
    close->setObjectName(QStringLiteral("closeTimeline"));
    for (QToolButton* button : { back, m_dot, forward, close })
        header->addWidget(button);
    connect(back, &QToolButton::clicked, this, &TimelineView::scrollBackward);
    connect(m_dot, &QToolButton::clicked, this, &TimelineView::returnToCurrentTime);
    connect(forward, &QToolButton::clicked, this, &TimelineView::scrollForward);
    connect(close, &QToolButton::clicked, this, &TimelineView::closeRequested);
    updateDot();
    setTabOrder(m_strip, back);

    m_clock.setInterval(TickMs);
    m_follow.setInterval(followMs);
    m_popoverTimer.setSingleShot(true);
    m_popoverTimer.setInterval(PopoverCloseMs);
    connect(&m_clock, &QTimer::timeout, this, &TimelineView::tick);
    connect(&m_follow, &QTimer::timeout, this, &TimelineView::followClock);
    connect(&m_popoverTimer, &QTimer::timeout, this, &TimelineView::closePopover);
    connect(m_strip, &TimelineStrip::lookChanged, this, qOverload<>(&TimelineView::update));
    connect(m_strip, &TimelineStrip::itemActivated, this, &TimelineView::showPopover);
    connect(m_strip, &TimelineStrip::itemFocused, this, [this](const QRect& rect) {
        m_scroll->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + 40, 0);
    });
}

QToolButton* TimelineView::headerButton(
    const QString& name, const QString& symbol, const QColor& colour, int symbolSize)
{
    auto* button = new QToolButton(m_header);
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setIconSize(QSize(symbolSize, symbolSize));
    // Wider than the symbols: a target the pointer finds easily.
    button->setFixedSize(24, 24);
    button->setFocusPolicy(Qt::StrongFocus);
    if (!symbol.isEmpty())
        button->setIcon(Symbols::tinted(symbol, colour));
    return button;
}

void TimelineView::setItems(const QList<CalendarEventItem>& items, QDate selectedDay)
{
    if (m_strip->geometry().selectedDayStart().date() != selectedDay)
        m_strip->setSelectedDate(selectedDay);
    m_strip->setItems(items);
    if (m_popover && !m_strip->itemRect(m_popover->item().id()))
        closePopover();
}

void TimelineView::start()
{
    m_strip->setNow(Clock::now());
    m_scrollHour = m_strip->geometry().columnIndex(Clock::now());
    // Shown again after a hide: back to the clock's hour, in the mode the user left.
    if (!m_manual)
        followClock();
    else
        scrollTo(m_scrollHour);
    m_clock.start();
    m_follow.start();
}

void TimelineView::stop()
{
    m_clock.stop();
    m_follow.stop();
    closePopover();
}

void TimelineView::tick()
{
    m_strip->setNow(Clock::now());
}

void TimelineView::followClock()
{
    if (m_manual)
        return;
    m_scrollHour = m_strip->geometry().columnIndex(Clock::now());
    scrollTo(m_scrollHour);
}

bool TimelineView::scrollTo(int column, int glideMs)
{
    if (column < 0 || column >= TimelineGeometry::totalHours)
        return false;
    const double centre = (column + 0.5) * TimelineGeometry::hourWidth;
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    // The scroll area may not have followed a resize yet: its width is taken from the view.
    const int shown = stripArea().width();
    const int range = std::max(0, m_strip->width() - shown);
    bar->setRange(0, range);
    const int target = std::clamp(int(centre - shown / 2.0), 0, range);
    m_scrollAnimation->stop();
    if (glideMs <= 0 || bar->value() == target) {
        bar->setValue(target);
        return true;
    }
    m_scrollAnimation->setDuration(glideMs);
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
    return true;
}

int TimelineView::centredColumn() const
{
    const double centre = m_scroll->horizontalScrollBar()->value() + stripArea().width() / 2.0;
    const int column = int(centre / TimelineGeometry::hourWidth);
    return column >= 0 && column < TimelineGeometry::totalHours ? column : -1;
}

void TimelineView::scrollBackward()
{
    m_manual = true;
    m_scrollHour = std::max(m_scrollHour - 1, 0);
    scrollTo(m_scrollHour, StepScrollMs);
    updateDot();
}

void TimelineView::scrollForward()
{
    m_manual = true;
    m_scrollHour = std::min(m_scrollHour + 1, TimelineGeometry::totalHours - 1);
    scrollTo(m_scrollHour, StepScrollMs);
    updateDot();
}

void TimelineView::returnToCurrentTime()
{
    m_manual = false;
    m_scrollHour = m_strip->geometry().columnIndex(Clock::now());
    scrollTo(m_scrollHour, ReturnScrollMs);
    updateDot();
}

void TimelineView::updateDot()
{
    const QString name
        = m_manual ? QStringLiteral("Return to Current Time") : QStringLiteral("Following Current Time");
    m_dot->setToolTip(name);
    m_dot->setAccessibleName(name);
    m_dot->setIcon(dotIcon(m_manual ? 1.0 : 0.3, palette().color(QPalette::WindowText)));
}

std::optional<QUuid> TimelineView::popoverItemId() const
{
    if (!m_popover)
        return std::nullopt;
    return m_popover->item().id();
}

void TimelineView::showPopover(const CalendarEventItem& item, const QRect& rect)
{
    const bool wasOpen = m_popover != nullptr;
    if (m_popover) {
        m_popover->disconnect(this);
        m_popover->close();
    }
    m_popoverTimer.stop();
    auto* popover = new TimelineItemPopover(item, m_center, this);
    m_popover = popover;
    connect(popover, &TimelineItemPopover::rowPressed, this, [this] { m_popoverTimer.stop(); });
    connect(popover, &TimelineItemPopover::dismissed, this, [this] { m_popoverTimer.stop(); });
    popover->showBelow(QRect(m_strip->mapToGlobal(rect.topLeft()), rect.size()));
    // Moving straight from one item's popover to another's keeps the second open.
    if (!wasOpen)
        m_popoverTimer.start();
}

void TimelineView::closePopover()
{
    m_popoverTimer.stop();
    if (m_popover)
        m_popover->close();
}

void TimelineView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
    if (!m_manual)
        followClock();
}

void TimelineView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    arrange();
}

// The corner the strip leaves to the header shows the strip's own background.
void TimelineView::paintEvent(QPaintEvent*)
{
    const QColor ground = m_strip->background();
    if (ground.alpha() == 0)
        return;
    QPainter painter(this);
    const QRect area = stripArea();
    painter.fillRect(QRect(area.right() + 1, 0, width() - area.width(), height()), ground);
}

// The header stands beside the strip, not over it: over it, it hid the hour
// labels and the last hour's items.
QRect TimelineView::stripArea() const
{
    const int corner = m_header->sizeHint().width() + 2 * headerInset;
    return { 0, 0, std::max(0, width() - corner), height() };
}

// Placed by hand: the scroll area's width is needed to centre an hour before
// any layout has run, as the view is started before it is first shown.
void TimelineView::arrange()
{
    m_scroll->setGeometry(stripArea());
    const QSize header = m_header->sizeHint();
    m_header->setGeometry(QRect(
        QPoint(width() - headerInset - header.width(), std::min(headerTop, (height() - header.height()) / 2)),
        header));
    m_header->setRadius(header.height() / 2.0);
    m_header->raise();
}
