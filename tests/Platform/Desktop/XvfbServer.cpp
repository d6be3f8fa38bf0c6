#include "XvfbServer.h"

#include <QProcessEnvironment>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A short connection per question, as the code under test makes them.
class Connection
{
public:
    explicit Connection(const QString& display)
        : m_c(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    { }
    ~Connection() { xcb_disconnect(m_c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_connection_t* c() const { return m_c; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root; }

private:
    xcb_connection_t* m_c;
};

} // namespace

XvfbServer::XvfbServer()
{
    // The server picks a free display and writes its number to standard output.
    // Without -noreset it resets whenever its last client leaves and drops
    // every connection still being set up, so a window opening while the test
    // asks a short question would find no display.
    m_server.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
            QStringLiteral("-noreset") });
    if (!m_server.waitForStarted(5000))
        return;
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(10000))
        number += m_server.readAllStandardOutput();
    if (number.trimmed().isEmpty())
        return;
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

XvfbServer::~XvfbServer()
{
    for (const auto& client : m_clients) {
        client->kill();
        client->waitForFinished(5000);
    }
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QString XvfbServer::clientProgram()
{
    return QStringLiteral(VEYRUNE_WINDOW_TEST_CLIENT);
}

std::optional<quint32> XvfbServer::startClient(const QStringList& arguments)
{
    auto client = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    client->setProcessEnvironment(environment);
    client->start(clientProgram(), arguments);
    QByteArray line;
    while (!line.contains('\n') && client->waitForReadyRead(10000))
        line += client->readAllStandardOutput();
    m_clients.push_back(std::move(client));
    if (!line.startsWith("ready "))
        return std::nullopt;
    return line.mid(6).trimmed().toUInt();
}

qint64 XvfbServer::lastClientPid() const
{
    return m_clients.empty() ? 0 : m_clients.back()->processId();
}

std::optional<QRect> XvfbServer::geometry(quint32 window) const
{
    const Connection x(m_display);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(x.c(), xcb_get_geometry(x.c(), window), nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        x.c(), xcb_translate_coordinates(x.c(), window, x.root(), 0, 0), nullptr);
    std::optional<QRect> rect;
    if (size && origin)
        rect = QRect(origin->dst_x, origin->dst_y, size->width, size->height);
    std::free(size);
    std::free(origin);
    return rect;
}

QStringList XvfbServer::states(const QString& display, quint32 window)
{
    const Connection x(display);
    const char name[] = "_NET_WM_STATE";
    xcb_intern_atom_reply_t* state
        = xcb_intern_atom_reply(x.c(), xcb_intern_atom(x.c(), 1, sizeof name - 1, name), nullptr);
    QStringList names;
    if (!state)
        return names;
    xcb_get_property_reply_t* value = xcb_get_property_reply(
        x.c(), xcb_get_property(x.c(), 0, window, state->atom, XCB_ATOM_ATOM, 0, 64), nullptr);
    std::free(state);
    if (value && value->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(value));
        for (int i = 0; i < xcb_get_property_value_length(value) / 4; ++i) {
            xcb_get_atom_name_reply_t* atomName
                = xcb_get_atom_name_reply(x.c(), xcb_get_atom_name(x.c(), atoms[i]), nullptr);
            if (atomName)
                names.append(QString::fromLatin1(
                    xcb_get_atom_name_name(atomName), xcb_get_atom_name_name_length(atomName)));
            std::free(atomName);
        }
    }
    std::free(value);
    return names;
}

std::optional<quint32> XvfbServer::windowOfClass(const QString& className) const
{
    const QByteArray wanted = className.toLatin1();
    for (int i = 0; i < 250; ++i) {
        if (i > 0)
            QThread::msleep(20);
        const Connection x(m_display);
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x.c(), xcb_query_tree(x.c(), x.root()), nullptr);
        if (!tree)
            continue;
        std::optional<quint32> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int c = 0; c < xcb_query_tree_children_length(tree) && !found; ++c) {
            xcb_get_property_reply_t* value = xcb_get_property_reply(x.c(),
                xcb_get_property(x.c(), 0, children[c], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
            if (value
                && QByteArray(static_cast<const char*>(xcb_get_property_value(value)),
                    xcb_get_property_value_length(value))
                       .split('\0')
                       .contains(wanted))
                found = children[c];
            std::free(value);
        }
        std::free(tree);
        if (found)
            return found;
    }
    return std::nullopt;
}
