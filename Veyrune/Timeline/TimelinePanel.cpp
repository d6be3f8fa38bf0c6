#include "Veyrune/Timeline/TimelinePanel.h"

#include "Veyrune/Platform/Desktop/DockReservation.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Timeline/State/TimelineSettings.h"
#include "Veyrune/Timeline/TimelineView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QWindow>

namespace {

bool isPanelKey(const QString& key)
{
    return key.startsWith(u"timeline.") || key == u"profile.use24HourFormat";
}

bool isDayKey(const QString& key)
{
    return key == u"profile.wakeTime" || key == u"profile.bedTime" || key == u"profile.unavailableBlocks";
}

QScreen* chosenScreen(const UserDefaults& defaults)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const qint64 index = defaults.integer(QStringLiteral("timeline.screenIndex"), 0);
    if (index >= 0 && index < screens.size())
        return screens[index];
    // Else the screen the user works on: the one holding the focused window.
    if (const QWindow* focused = QGuiApplication::focusWindow(); focused && focused->screen())
        return focused->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

TimelinePanel::TimelinePanel(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_days(services.context, services.defaults)
    , m_view(new TimelineView(services.notifications, this))
    , m_resizer(services.windows, services.defaults)
    , m_guard(services.windows, services.defaults, this)
{
    setObjectName(QStringLiteral("timelinePanel"));
    setWindowTitle(QStringLiteral("Timeline"));
    setAccessibleName(QStringLiteral("Timeline"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    applyWindowFlags();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    applySettings(QString());

    m_refresh.setInterval(RefreshMs);
    m_midnight.setSingleShot(true);
    connect(&m_refresh, &QTimer::timeout, this, &TimelinePanel::rebuild);
    connect(&m_midnight, &QTimer::timeout, this, [this] {
        rebuild();
        scheduleMidnight();
    });
    connect(m_view, &TimelineView::closeRequested, this, &TimelinePanel::hideTimeline);
    connect(&services.defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (isPanelKey(key))
            applySettings(key);
        else if (isDayKey(key) && m_visible)
            rebuild();
    });
    m_screenRoom.setSingleShot(true);
    m_screenRoom.setInterval(ScreenChangeRoomDelayMs);
    connect(&m_screenRoom, &QTimer::timeout, this, &TimelinePanel::adjustOverlappingWindows);
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        handleScreenChange();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &TimelinePanel::handleScreenChange);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TimelinePanel::handleScreenChange);
}

TimelinePanel::~TimelinePanel()
{
    if (m_resizer.hasRemembered())
        m_resizer.restore();
}

void TimelinePanel::applyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
    if (m_services.defaults.boolean(QStringLiteral("timeline.floating"), true))
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown)
        show();
}

void TimelinePanel::applySettings(const QString& key)
{
    const TimelineSettings settings = TimelineSettings::read(m_services.defaults);
    m_view->strip().setLook({ settings.height, settings.transparentBackground, settings.use24HourFormat });
    if (key == u"timeline.floating")
        applyWindowFlags();
    if (m_visible && (key.isEmpty() || key.startsWith(u"timeline.")))
        place();
}

QRect TimelinePanel::targetFrame() const
{
    const QScreen* screen = chosenScreen(m_services.defaults);
    if (!screen)
        return geometry();
    const TimelineSettings settings = TimelineSettings::read(m_services.defaults);
    const QRect area = screen->availableGeometry();
    const int height = int(settings.height);
    const int top = settings.isAtTop() ? area.top() : area.bottom() + 1 - height;
    return { area.left(), top, area.width(), height };
}

void TimelinePanel::place()
{
    setGeometry(targetFrame());
    reserveBand();
}

// A new resolution, a moved dock or a rearranged desktop moves the screen's
// free area: the panel's place, and which windows it covers, change with it.
void TimelinePanel::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &TimelinePanel::handleScreenChange);
    connect(screen, &QScreen::availableGeometryChanged, this, &TimelinePanel::handleScreenChange);
    connect(screen, &QScreen::virtualGeometryChanged, this, &TimelinePanel::handleScreenChange);
}

void TimelinePanel::handleScreenChange()
{
    if (!m_visible)
        return;
    place();
    if (m_services.defaults.boolean(QStringLiteral("timeline.autoResize"), true))
        m_screenRoom.start();
}

QRect TimelinePanel::deviceFrame() const
{
    const qreal ratio = devicePixelRatioF();
    const QRect frame = frameGeometry();
    return { (QPointF(frame.topLeft()) * ratio).toPoint(), (QSizeF(frame.size()) * ratio).toSize() };
}

// With "Automatically Resize Windows" on, window managers keep other windows
// out of the band; off, the panel is an ordinary window again. Either way it
// floats and shows on every desktop as its settings say.
void TimelinePanel::reserveBand()
{
    if (!m_services.dock)
        return;
    const TimelineSettings settings = TimelineSettings::read(m_services.defaults);
    m_services.dock->place(quint64(winId()),
        { deviceFrame(), settings.isAtTop(),
            m_services.defaults.boolean(QStringLiteral("timeline.floating"), true),
            m_services.defaults.boolean(QStringLiteral("timeline.allSpaces"), true),
            m_services.defaults.boolean(QStringLiteral("timeline.autoResize"), true) });
}

void TimelinePanel::showTimeline()
{
    const bool again = m_visible;
    m_visible = true;
    place();
    show();
    raise();
    if (!again) {
        rebuild();
        m_view->start();
        m_refresh.start();
        scheduleMidnight();
    }
    m_services.defaults.set(QStringLiteral("timeline.visible"), true);
    if (m_services.defaults.boolean(QStringLiteral("timeline.autoResize"), true))
        QTimer::singleShot(MakeRoomDelayMs, this, &TimelinePanel::adjustOverlappingWindows);
    m_guard.startMonitoring();
    if (!again)
        Q_EMIT visibilityChanged(true);
}

void TimelinePanel::hideTimeline()
{
    const bool was = m_visible;
    m_visible = false;
    m_view->stop();
    m_refresh.stop();
    m_midnight.stop();
    m_screenRoom.stop();
    hide();
    m_services.defaults.set(QStringLiteral("timeline.visible"), false);
    m_guard.stopMonitoring();
    m_resizer.restore();
    if (was)
        Q_EMIT visibilityChanged(false);
}

void TimelinePanel::toggle()
{
    if (m_visible)
        hideTimeline();
    else
        showTimeline();
}

void TimelinePanel::rebuild()
{
    const QDateTime now = Clock::now();
    m_view->setItems(m_days.build(now), now.toTimeZone(QTimeZone::systemTimeZone()).date());
}

void TimelinePanel::scheduleMidnight()
{
    const QDateTime now = Clock::now();
    const QDateTime next
        = LocalCalendar::startOfDay(now.toTimeZone(QTimeZone::systemTimeZone()).date().addDays(1));
    if (!next.isValid())
        return;
    m_midnight.start(int(std::clamp<qint64>(now.msecsTo(next), 0, std::numeric_limits<int>::max())));
}

void TimelinePanel::adjustOverlappingWindows()
{
    if (!m_visible)
        return;
    const TimelineSettings settings = TimelineSettings::read(m_services.defaults);
    if (m_resizer.adjust(deviceFrame(), settings.isAtTop()) == OverlapResizer::Outcome::NotAllowed)
        showAutoResizeNotice();
}

// Told at every attempt, as long as the windows cannot be moved: the notice
// of the last attempt is the one on screen.
void TimelinePanel::showAutoResizeNotice()
{
    NotificationContent content;
    content.title = QStringLiteral("Timeline Auto-Resize");
    content.body = m_resizer.deniedNotice();
    m_services.localNotifications.add({ AutoResizeNoticeId, content, std::nullopt });
}
