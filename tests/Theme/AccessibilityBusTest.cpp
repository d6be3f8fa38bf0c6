#include "Veyrune/Theme/ApplicationAccessible.h"
#include "Veyrune/Theme/PopoverFrame.h"

#include "Support/XDisplay.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Qt's bridge reads the switch when the accessibility bus appears, which
// the fixture brings up; on a desktop a screen reader turns it on instead.
const bool g_bridgeOn = qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");

constexpr int Patience = 60'000;
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");

// One object on the bus: the connection that serves it and its path.
struct Node
{
    QString service;
    QString path;
    bool operator==(const Node&) const = default;
};

Node nodeFrom(const QDBusArgument& argument)
{
    Node node;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> node.service >> path;
    argument.endStructure();
    node.path = path.path();
    return node;
}

QList<Node> nodesFrom(const QVariant& value)
{
    const auto argument = value.value<QDBusArgument>();
    QList<Node> nodes;
    argument.beginArray();
    while (!argument.atEnd())
        nodes.append(nodeFrom(argument));
    argument.endArray();
    return nodes;
}

// A client of the accessibility bus as a screen reader is one: it walks the
// tree by calls and keeps it up to date from the events it registered for.
class Walker : public QObject
{
    Q_OBJECT

public:
    // Empty when the bus is up; else why it is not.
    QString open()
    {
        QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected())
            return QStringLiteral("no session bus");
        const QDBusMessage address = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
            return QStringLiteral("no accessibility bus (at-spi2-core's launcher): ")
                + address.errorMessage();
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address.arguments().first().toString(), QStringLiteral("walker")));
        if (!m_bus->isConnected())
            return QStringLiteral("the accessibility bus does not answer");
        m_bus->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
            QStringLiteral("ChildrenChanged"), this, SLOT(childrenChanged(QDBusMessage)));
        return {};
    }

    void close()
    {
        m_bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("walker"));
    }

    // Asks as a client does, answering this program's own bridge meanwhile.
    QDBusMessage call(
        const Node& node, const QString& interface, const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = m_bus->asyncCall(message, Patience);
        (void)QTest::qWaitFor([&] { return pending.isFinished(); }, Patience);
        return pending.reply();
    }

    QList<Node> children(const Node& node)
    {
        const QDBusMessage reply = call(node, Accessible, QStringLiteral("GetChildren"));
        return reply.arguments().isEmpty() ? QList<Node>() : nodesFrom(reply.arguments().first());
    }

    QVariant property(const Node& node, const QString& name)
    {
        const QDBusMessage reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"), { Accessible, name });
        return reply.arguments().isEmpty() ? QVariant()
                                           : reply.arguments().first().value<QDBusVariant>().variant();
    }

    QString name(const Node& node) { return property(node, QStringLiteral("Name")).toString(); }

    qint64 processOf(const QString& service)
    {
        const QDBusMessage reply
            = call({ QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus") },
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"),
                { service });
        return reply.arguments().isEmpty() ? -1 : reply.arguments().first().toLongLong();
    }

    // This program's application node, found from the registry's list of them.
    std::optional<Node> application()
    {
        const Node registry { QStringLiteral("org.a11y.atspi.Registry"), RootPath };
        for (const Node& application : children(registry))
            if (processOf(application.service) == QCoreApplication::applicationPid())
                return application;
        return std::nullopt;
    }

    void listenFor(const QString& event)
    {
        call({ QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry") },
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
            { event, QStringList(), QString() });
    }

    struct Change
    {
        Node parent;
        QString kind;
        int index = -1;
        Node child;
    };
    QList<Change> changes;

private Q_SLOTS:
    void childrenChanged(const QDBusMessage& message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.size() < 4)
            return;
        changes.append(
            { { message.service(), message.path() }, arguments.at(0).toString(), arguments.at(1).toInt(),
                nodeFrom(arguments.at(3).value<QDBusVariant>().variant().value<QDBusArgument>()) });
    }

private:
    std::unique_ptr<QDBusConnection> m_bus;
};

class AccessibilityBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_bridgeOn);
        if (const QString missing = XDisplay::missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ApplicationAccessible::install();
        if (const QString missing = walker.open(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        window.setWindowTitle(QStringLiteral("Planner"));
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return (app = walker.application()).has_value(); }, Patience))
            << "the program never joined the accessibility bus";
        // A screen reader hears of changes it registered for, and only then.
        walker.listenFor(QStringLiteral("object:children-changed"));
        walker.listenFor(QStringLiteral("object:state-changed"));
        walked = walker.children(*app);
        ASSERT_FALSE(walked.isEmpty());
    }

    void TearDown() override { walker.close(); }

    // A popover as the program's controls open them: a popup window of its
    // own with named controls.
    std::unique_ptr<PopoverFrame> popover()
    {
        auto frame = std::make_unique<PopoverFrame>(&window);
        frame->setAccessibleName(QStringLiteral("Date & Time"));
        auto* layout = new QVBoxLayout(frame.get());
        for (const char* label : { "Today", "Tomorrow" })
            layout->addWidget(new QPushButton(QString::fromLatin1(label), frame.get()));
        frame->placeBeside(PopoverFrame::globalRect(window), PopoverPlacement::Alignment::Centred);
        return frame;
    }

    std::optional<Walker::Change> change(const QString& kind)
    {
        for (const Walker::Change& change : walker.changes)
            if (change.parent == *app && change.kind == kind && change.child != *app)
                return change;
        return std::nullopt;
    }

    Walker walker;
    QWidget window;
    std::optional<Node> app;
    // The application's children as the reader walked them first.
    QList<Node> walked;
};

// A screen reader keeps the tree it walked and learns of a popover from the
// application's announcement: the popover joins the application's children
// where the application lists it, with its controls, and leaves when it closes.
TEST_F(AccessibilityBusTest, APopoverIsAnnouncedAsTheApplicationsChild)
{
    std::unique_ptr<PopoverFrame> frame = popover();
    frame->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return change(QStringLiteral("add")).has_value(); }, Patience))
        << "the application never announced the popover";
    const Walker::Change added = *change(QStringLiteral("add"));
    EXPECT_EQ(walker.name(added.child), "Date & Time");
    EXPECT_TRUE(
        nodeFrom(walker.property(added.child, QStringLiteral("Parent")).value<QDBusArgument>()) == *app)
        << "the popover names another parent than the application";
    // Qt's bridge gives the application's count of children as the place; a
    // reader puts the new child there, or at the end of what it walked.
    ASSERT_GE(added.index, 0);
    const QList<Node> children = walker.children(*app);
    EXPECT_EQ(children.indexOf(added.child), std::min(added.index, int(walked.size())))
        << "the reader would keep the popover where the application lists another child";
    QStringList names;
    for (const Node& control : walker.children(added.child))
        names.append(walker.name(control));
    EXPECT_TRUE(names.contains("Today") && names.contains("Tomorrow")) << names.join(u" | ").toStdString();

    frame->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return change(QStringLiteral("remove")).has_value(); }, Patience))
        << "the application never announced that the popover closed";
    EXPECT_EQ(change(QStringLiteral("remove"))->child, added.child);
    EXPECT_FALSE(walker.children(*app).contains(added.child));
}

} // namespace

#include "AccessibilityBusTest.moc"
