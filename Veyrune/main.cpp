#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veyrune"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veyrune"));
    QApplication::setOrganizationName(QStringLiteral("veyrune"));

    QMainWindow window;
    window.setObjectName(QStringLiteral("mainWindow"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
