#include "Veyrune/Platform/Desktop/InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class InstanceChannelTest : public testing::Test
{
protected:
    QTemporaryDir runtime;
};

TEST_F(InstanceChannelTest, aSecondLaunchHandsItsLinksToTheFirst)
{
    InstanceChannel first(runtime.path());
    ASSERT_EQ(first.start({}).value(), InstanceChannel::Role::Primary);
    QSignalSpy activations(&first, &InstanceChannel::activationRequested);
    QSignalSpy urls(&first, &InstanceChannel::urlReceived);

    InstanceChannel second(runtime.path());
    // The text arrives as it was given, capitals and all.
    const QString invite = QStringLiteral("VEYRUNE://Goal-Invite/TOKEN?action=accept");
    ASSERT_EQ(
        second.start({ invite, QStringLiteral("two\nlines:x") }).value(), InstanceChannel::Role::HandedOver);

    ASSERT_TRUE(urls.wait(5000));
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.constFirst().constFirst().toString(), invite);
    EXPECT_EQ(activations.count(), 1);
}

TEST_F(InstanceChannelTest, aLaunchWithoutLinksAsksToBeShown)
{
    InstanceChannel first(runtime.path());
    ASSERT_EQ(first.start({}).value(), InstanceChannel::Role::Primary);
    QSignalSpy activations(&first, &InstanceChannel::activationRequested);
    QSignalSpy urls(&first, &InstanceChannel::urlReceived);

    InstanceChannel second(runtime.path());
    ASSERT_EQ(second.start({}).value(), InstanceChannel::Role::HandedOver);
    ASSERT_TRUE(activations.wait(5000));
    EXPECT_TRUE(urls.isEmpty());
}

TEST_F(InstanceChannelTest, linesThatAreNoLinksAreDropped)
{
    InstanceChannel first(runtime.path());
    ASSERT_EQ(first.start({}).value(), InstanceChannel::Role::Primary);
    QSignalSpy urls(&first, &InstanceChannel::urlReceived);

    QLocalSocket raw;
    raw.connectToServer(runtime.filePath(QStringLiteral("veyrune.socket")));
    ASSERT_TRUE(raw.waitForConnected(2000));
    raw.write("not a link\n\n%zz\nveyrune://auth-callback?code=1\n");
    raw.waitForBytesWritten(2000);
    raw.disconnectFromServer();

    // The link is the last line: by the time it arrives every line before it was read.
    ASSERT_TRUE(urls.wait(5000));
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.constFirst().constFirst().toString(), QStringLiteral("veyrune://auth-callback?code=1"));
}

TEST_F(InstanceChannelTest, aSocketLeftByACrashedInstanceIsTakenOver)
{
    // A server that is gone left its socket file but no lock.
    {
        QLocalServer crashed;
        crashed.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(crashed.listen(runtime.filePath(QStringLiteral("veyrune.socket"))));
    }
    InstanceChannel next(runtime.path());
    EXPECT_EQ(next.start({}).value(), InstanceChannel::Role::Primary);
}

TEST_F(InstanceChannelTest, theFirstInstanceEndingFreesThePlace)
{
    {
        InstanceChannel first(runtime.path());
        ASSERT_EQ(first.start({}).value(), InstanceChannel::Role::Primary);
    }
    InstanceChannel next(runtime.path());
    EXPECT_EQ(next.start({}).value(), InstanceChannel::Role::Primary);
}

} // namespace
