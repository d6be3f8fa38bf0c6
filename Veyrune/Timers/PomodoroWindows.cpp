#include "PomodoroWindows.h"

#include "PomodoroBreakOverlay.h"
#include "PomodoroToast.h"

#include "Veyrune/App/ToastPlacement.h"
#include "Veyrune/Platform/Desktop/DockReservation.h"
#include "Veyrune/Theme/WindowShape.h"
#include "Veyrune/Timers/State/PomodoroToastLook.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

PomodoroWindows::PomodoroWindows(
    ThemeManager& theme, UserDefaults& defaults, AppNotices& center, QObject* parent)
    : PomodoroPresenter(parent)
    , m_theme(theme)
    , m_defaults(defaults)
    , m_toastPanel(std::make_unique<QWidget>(nullptr,
          Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus))
{
    m_toastPanel->setObjectName(QStringLiteral("pomodoroToastPanel"));
    m_toastPanel->setAccessibleName(QStringLiteral("Pomodoro"));
    WindowShape::allowSeeThrough(*m_toastPanel);
    m_toastPanel->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(m_toastPanel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_toast = new PomodoroToast(defaults, center, m_toastPanel.get());
    layout->addWidget(m_toast);
    connect(m_toast, &PomodoroToast::dismissed, m_toastPanel.get(), &QWidget::hide);
    m_hideToast.setSingleShot(true);
    connect(&m_hideToast, &QTimer::timeout, m_toastPanel.get(), &QWidget::hide);
}

PomodoroWindows::~PomodoroWindows()
{
    closeBreak();
}

void PomodoroWindows::showToast(const QString& title, const QString& message, double seconds)
{
    m_hideToast.stop();
    m_toast->setTitle(title);
    m_toast->setMessage(message);
    m_toastPanel->adjustSize();
    placeToast();
    if (m_desktop && !m_toastPanel->isVisible())
        m_desktop->floatEverywhere(quint64(m_toastPanel->winId()));
    m_toastPanel->show();
    m_hideToast.start(int(seconds * 1000));
}

void PomodoroWindows::placeToast()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_toastPanel->setGeometry(ToastPlacement::frame(PomodoroToastLook::read(m_defaults).position,
        m_toastPanel->size(), screen->availableGeometry(), PomodoroToast::Shadow));
}

void PomodoroWindows::showBreak(TimerManager& timer)
{
    closeBreak();
    auto* window = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setObjectName(QStringLiteral("pomodoroBreakWindow"));
    window->setAccessibleName(QStringLiteral("Break Time"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PomodoroBreakOverlay(timer, m_theme, m_defaults, window));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->geometry());
    m_breakWindow = window;
    if (m_desktop)
        m_desktop->floatEverywhere(quint64(window->winId()));
    window->showFullScreen();
    window->raise();
    window->activateWindow();
}

void PomodoroWindows::closeBreak()
{
    if (m_breakWindow)
        m_breakWindow->close();
    m_breakWindow = nullptr;
}
