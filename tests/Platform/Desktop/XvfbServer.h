#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// An X server of a test's own (Xvfb, one 1280×1024 screen, no window
// manager) and the window test client started on it; all of it stops with
// the object, and clients launched elsewhere end when their server does.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();

    // Empty when the server did not start.
    QString display() const { return m_display; }
    static QString clientProgram();

    // Starts the test client with `arguments` and waits for its "ready";
    // its window, none when it did not come up.
    std::optional<quint32> startClient(const QStringList& arguments);
    // The process id of the client last started.
    qint64 lastClientPid() const;

    // The mapped top-level window of that class, waiting a few seconds for it.
    std::optional<quint32> windowOfClass(const QString& className) const;
    // The window's contents on the screen: position from the top left and size.
    std::optional<QRect> geometry(quint32 window) const;
    // The names of the window's EWMH states.
    QStringList states(quint32 window) const { return states(m_display, window); }
    // The same on the X server at `display`, for a test running on it.
    static QStringList states(const QString& display, quint32 window);

private:
    QProcess m_server;
    QString m_display;
    std::vector<std::unique_ptr<QProcess>> m_clients;
};
