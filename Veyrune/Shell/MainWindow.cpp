#include "MainWindow.h"

#include "AppCommands.h"

#include <QMenuBar>

MainWindow::MainWindow(AppCommands& commands, QWidget* content, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Veyrune"));
    setAccessibleName(QStringLiteral("Veyrune"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The content's own minimum holds: narrower for the detail column alone.
    resize(openingSize);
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
    setCentralWidget(content);
}
