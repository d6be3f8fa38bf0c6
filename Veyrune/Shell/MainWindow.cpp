#include "MainWindow.h"

#include "AppCommands.h"

#include <QMenuBar>
#include <QWindow>

MainWindow::MainWindow(AppCommands& commands, QWidget* content, ScreenArea area, QWidget* parent)
    : QMainWindow(parent)
    , m_area(std::move(area))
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
    if (!std::exchange(m_placed, true))
        placeOnScreen();
    QMainWindow::showEvent(event);
}

void MainWindow::placeOnScreen()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(openingGeometry(ScreenAreas::of(m_area, *this).marginsRemoved(frame)));
}

QRect MainWindow::openingGeometry(const QRect& available)
{
    if (available.isEmpty())
        return QRect(QPoint(), openingSize);
    const QSize size = openingSize.boundedTo(available.size());
    return QRect(available.topLeft()
            + QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2),
        size);
}
