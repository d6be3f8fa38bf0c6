#include "Veyrune/Platform/Desktop/SleepWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString FakeLogind = QStringLiteral("fake-logind");

// logind's announcement, from a connection of its own that owns logind's name, as the system's would.
void announce(bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    QDBusConnection(FakeLogind).send(signal);
}

// The session bus of the test's own stands for the system bus, where logind
// would be.
TEST(SleepWatchTest, HearsLogindAnnounceTheWake)
{
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty())
        GTEST_SKIP() << "no session bus of our own (./test runs one)";
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", session);
    QDBusConnection logind = QDBusConnection::connectToBus(QDBusConnection::SessionBus, FakeLogind);
    if (!logind.isConnected() || !logind.registerService(QStringLiteral("org.freedesktop.login1")))
        GTEST_SKIP() << "the bus cannot be given logind's name";

    SleepWatch watch;
    QSignalSpy woke(&watch, &SleepWatch::woke);
    // Until the bus has taken the watch's subscription (on its own time), an
    // announcement goes unheard; so wakes come until one is heard.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            announce(false);
            return !woke.isEmpty();
        },
        5000));
    QDBusConnection::disconnectFromBus(FakeLogind);
}

TEST(SleepWatchTest, TellsOfTheWakeAloneNotOfTheSleep)
{
    SleepWatch watch;
    QSignalSpy woke(&watch, &SleepWatch::woke);
    watch.prepareForSleep(true);
    EXPECT_TRUE(woke.isEmpty());
    watch.prepareForSleep(false);
    EXPECT_EQ(woke.size(), 1);
}

} // namespace
