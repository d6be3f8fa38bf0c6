#include "Veyrune/Platform/Notifications/SpeechDispatcher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The voice is a program run with an argument list: a stand-in for spd-say
// writes each argument it was given on a line of its own.
namespace {

class SpeechDispatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile script(program());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.said.tmp\"\n"
                     "mv \"$0.said.tmp\" \"$0.said\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    QString program() const { return dir.filePath(QStringLiteral("spd-say")); }

    // The arguments the stand-in was run with, once it ran.
    QStringList said() const
    {
        QFile file(program() + QStringLiteral(".said"));
        if (!QTest::qWaitFor([&] { return file.exists(); }, 5000) || !file.open(QIODevice::ReadOnly))
            return { QStringLiteral("<never ran>") };
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
};

TEST_F(SpeechDispatcherTest, TheTextIsOneArgumentThatNoShellOrOptionReads)
{
    SpeechDispatcher voice(program());
    ASSERT_TRUE(voice.isAvailable());
    const QString text = QStringLiteral("-r 100 Task reminder, \"Pay\" $(touch pwned); `id` & rent");
    ASSERT_TRUE(voice.speak(text));
    EXPECT_EQ(said(), (QStringList { QStringLiteral("--"), text }));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

TEST_F(SpeechDispatcherTest, WithoutTheProgramOrATextNothingIsSpoken)
{
    SpeechDispatcher none { QString() };
    EXPECT_FALSE(none.isAvailable());
    EXPECT_FALSE(none.speak(QStringLiteral("Reminder, Call mum")));

    SpeechDispatcher voice(program());
    EXPECT_FALSE(voice.speak(QStringLiteral("  ")));
    SpeechDispatcher missing(dir.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(missing.speak(QStringLiteral("Reminder, Call mum"))) << "a program that cannot start";
}

} // namespace
