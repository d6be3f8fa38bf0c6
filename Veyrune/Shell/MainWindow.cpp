#include "MainWindow.h"

#include "AppCommands.h"

#include "Veyrune/Platform/Desktop/KeptWindowFrame.h"

#include <QMenuBar>
#include <QWindow>

MainWindow::MainWindow(
    AppCommands& commands, QWidget* content, UserDefaults& defaults, ScreenArea area, QWidget* parent)
    : QMainWindow(parent)
    , m_area(std::move(area))
    , m_defaults(defaults)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Veyrune"));
    setAccessibleName(QStringLiteral("Veyrune"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The content's own minimum holds: narrower for the detail column alone.
    placeOnScreen();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(&commands.newGoal);
    file->addSeparator();
    // Hidden while the tray's dropdown offers them.
    file->addAction(&commands.currentItem);
    file->addAction(&commands.makeMeProductive);
    file->addAction(&commands.goToNotification);
    file->addSeparator();
    file->addAction(&commands.quit);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(&commands.preferences);
    QMenu* account = menuBar()->addMenu(QStringLiteral("&Account"));
    account->addAction(&commands.signOut);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(&commands.checkForUpdates);
    help->addAction(&commands.requestAccessibilityPermission);
    setCentralWidget(content);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The frame the desktop draws round the window is known once the window
    // is made, before it first appears.
    if (!std::exchange(m_placed, true)) {
        placeOnScreen();
        restoreMaximized();
    }
    QMainWindow::showEvent(event);
}

MainWindow::~MainWindow()
{
    // Closed or quit, the window is still where the user left it; a maximised
    // one keeps the frame it goes back to.
    if (m_placed)
        KeptWindowFrame(m_defaults, FrameKey).keep(normalGeometry(), isMaximized());
}

void MainWindow::placeOnScreen()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect opensOn = ScreenAreas::of(m_area, *this).marginsRemoved(frame);
    const std::optional<QRect> kept = KeptWindowFrame(m_defaults, FrameKey).kept();
    if (!kept) {
        setGeometry(openingGeometry(opensOn));
        return;
    }
    if (!KeptWindowFrame::placesItself()) {
        setGeometry(openingGeometry(opensOn, kept->size()));
        return;
    }
    QList<QRect> screens;
    for (const QRect& screen : ScreenAreas::all(m_area, *this))
        screens.append(screen.marginsRemoved(frame));
    setGeometry(KeptWindowFrame::restored(*kept, screens));
}

// Over the normal frame just set, so that leaving the state goes back to it;
// asked before the window first appears, as the desktop reads it then.
void MainWindow::restoreMaximized()
{
    if (KeptWindowFrame(m_defaults, FrameKey).maximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

QRect MainWindow::openingGeometry(const QRect& available, QSize size)
{
    if (available.isEmpty())
        return QRect(QPoint(), size);
    size = size.boundedTo(available.size());
    return QRect(available.topLeft()
            + QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2),
        size);
}
