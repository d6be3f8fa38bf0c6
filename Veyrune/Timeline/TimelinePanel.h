#pragma once

#include "Veyrune/Timeline/State/OverlapResizer.h"
#include "Veyrune/Timeline/State/TimelineDays.h"
#include "Veyrune/Timeline/State/ZoneGuard.h"

#include <QTimer>
#include <QWidget>

class DockReservation;
class AppNotices;
class NotificationDispatcher;
class QScreen;
class TimelineView;
class UserDefaults;
class WindowSystem;

// The floating timeline: a frameless tool window that stays on top, shown
// without taking the focus, across the full width of one screen's free area
// at its top or bottom edge, as high as "timeline.height". It reads the main
// store: the seven days are rebuilt every five seconds and at each midnight
// while it is shown, and the timers restart on every show. With
// "timeline.autoResize" on it makes room for itself among other windows and
// keeps its band clear while shown, when the user allowed window control;
// otherwise a desktop notification says why it cannot, at every attempt. A
// change of the screens (one added or removed, a new resolution or
// arrangement) places it again and makes room anew.
class TimelinePanel : public QWidget
{
    Q_OBJECT

public:
    struct Services
    {
        ModelContext& context;
        UserDefaults& defaults;
        AppNotices& notifications;
        // The desktop's notifications: why windows may overlap the panel.
        NotificationDispatcher& localNotifications;
        WindowSystem& windows;
        // Makes the panel a dock reserving its band, on X11; none elsewhere.
        DockReservation* dock = nullptr;
    };

    // How often the shown days are read again from the store.
    static constexpr int RefreshMs = 5000;
    // Other windows are moved aside a moment after a show, once the panel is
    // placed, and after a change of the screens, once the desktop settled.
    static constexpr int MakeRoomDelayMs = 100;
    static constexpr int ScreenChangeRoomDelayMs = 200;
    // The notice's identifier: a later attempt's notice takes the place of the last one.
    static inline const QString AutoResizeNoticeId = QStringLiteral("timeline_auto_resize");

    explicit TimelinePanel(Services services, QWidget* parent = nullptr);
    ~TimelinePanel() override;

    void showTimeline();
    void hideTimeline();
    void toggle();
    bool isTimelineVisible() const { return m_visible; }

    TimelineView& view() const { return *m_view; }
    // Where the panel goes on the chosen screen now.
    QRect targetFrame() const;
    void rebuild();

Q_SIGNALS:
    void visibilityChanged(bool visible);

private:
    void applySettings(const QString& key);
    void place();
    void watchScreen(QScreen* screen);
    void handleScreenChange();
    void showAutoResizeNotice();
    void scheduleMidnight();
    void adjustOverlappingWindows();
    void applyWindowFlags();
    // The panel's frame in the window system's pixels.
    QRect deviceFrame() const;
    void reserveBand();

    Services m_services;
    TimelineDays m_days;
    TimelineView* m_view;
    OverlapResizer m_resizer;
    ZoneGuard m_guard;
    QTimer m_refresh;
    QTimer m_midnight;
    // One pass after the signals of one screen change (a new resolution moves
    // several of a screen's geometries at once).
    QTimer m_screenRoom;
    bool m_visible = false;
};
