#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Timeline/TimelineStrip.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

class AppNotices;
class CardFrame;
class QScrollArea;
class QToolButton;
class TimelineItemPopover;

// The strip in its scroll area, and the header's four buttons in a pill at
// the top right. The scroll area stops short of the pill, so no hour label
// or item ever hides under the buttons; the strip's background carries on
// behind the pill. It follows the clock (the current hour centred, the marker
// moved each second) until an arrow steps it by an hour; the dot returns it
// to now. At most one item's popover is open, and one that opened on its own
// closes after five seconds. The timers run while the view is started: the
// panel starts it on every show and stops it on every hide.
class TimelineView : public QWidget
{
    Q_OBJECT

public:
    // The marker moves on each tick; a popover that opened on its own closes after PopoverCloseMs.
    static constexpr int TickMs = 1000;
    static constexpr int PopoverCloseMs = 5000;
    // An arrow's step of an hour and the dot's return to now glide there in these times.
    static constexpr int StepScrollMs = 300;
    static constexpr int ReturnScrollMs = 500;

    explicit TimelineView(AppNotices& center, QWidget* parent = nullptr);

    TimelineStrip& strip() const { return *m_strip; }
    // The part of the view the strip shows through: all of it but the header's corner.
    QRect stripArea() const;
    void setItems(const QList<CalendarEventItem>& items, QDate selectedDay);

    void start();
    void stop();
    bool isRunning() const { return m_clock.isActive(); }

    bool isManualScrollMode() const { return m_manual; }
    int currentScrollHour() const { return m_scrollHour; }
    // The column centred now; -1 when none is.
    int centredColumn() const;
    std::optional<QUuid> popoverItemId() const;
    // How long until the open popover closes on its own; -1 when it stays until dismissed.
    int popoverTimeLeftMs() const { return m_popoverTimer.isActive() ? m_popoverTimer.remainingTime() : -1; }
    // The glide of the strip to a column an arrow or the dot asked for.
    QVariantAnimation& scrollAnimation() const { return *m_scrollAnimation; }

    void scrollBackward();
    void scrollForward();
    void returnToCurrentTime();

Q_SIGNALS:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* headerButton(
        const QString& name, const QString& symbol, const QColor& colour, int symbolSize);
    void followClock();
    void tick();
    // Following the clock jumps; a step the user asked for glides, over `glideMs`.
    bool scrollTo(int column, int glideMs = 0);
    void showPopover(const CalendarEventItem& item, const QRect& rect);
    void closePopover();
    void updateDot();
    void arrange();

    AppNotices& m_center;
    QScrollArea* m_scroll;
    QPropertyAnimation* m_scrollAnimation;
    TimelineStrip* m_strip;
    CardFrame* m_header;
    QToolButton* m_dot;
    QTimer m_clock;
    QTimer m_follow;
    QTimer m_popoverTimer;
    QPointer<TimelineItemPopover> m_popover;
    bool m_manual = false;
    int m_scrollHour = 0;
};
