#include "TimerTestSupport.h"

#include "Veyrune/Timers/State/DesktopAppLauncher.h"

#include "Support/RunToEnd.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class DesktopAppLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(applications()));
        writeExecutable(dir.filePath(QStringLiteral("tool")),
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(output()));
        writeFile(applications() + QStringLiteral("/org.example.Tool.desktop"),
            QStringLiteral(
                "[Desktop Entry]\nType=Application\nName=Tool\nExec=\"%1\" --new-window \"two words\"\n")
                .arg(dir.filePath(QStringLiteral("tool"))));
        writeFile(dir.filePath(QStringLiteral("Stray.desktop")),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Stray\nExec=\"%1\"\n")
                .arg(dir.filePath(QStringLiteral("tool"))));
    }

    QString applications() const { return dir.filePath(QStringLiteral("share/applications")); }
    QString output() const { return dir.filePath(QStringLiteral("args")); }

    static void writeFile(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    static void writeExecutable(const QString& path, const QString& text)
    {
        writeFile(path, text);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // What the tool wrote, once it has run.
    QString toolOutput(const QString& expected) const
    {
        QString written;
        for (int i = 0; i < 500 && written != expected; ++i) {
            QThread::msleep(10);
            QFile file(output());
            if (file.open(QIODevice::ReadOnly))
                written = QString::fromUtf8(file.readAll());
        }
        return written;
    }

    bool launch(const QString& path)
    {
        DesktopAppLauncher launcher({ applications() });
        return runToEnd(launcher.launch({ QUuid::createUuid(), QStringLiteral("Tool"), path, std::nullopt }));
    }

    QTemporaryDir dir;
};

TEST_F(DesktopAppLauncherTest, AnInstalledApplicationRunsItsEntrysCommand)
{
    ASSERT_TRUE(launch(QStringLiteral("org.example.Tool.desktop")));
    const QString expected = QStringLiteral("--new-window\ntwo words\n");
    EXPECT_EQ(toolOutput(expected), expected);
}

TEST_F(DesktopAppLauncherTest, OnlyInstalledApplicationsAreOpened)
{
    const QString refused[] = {
        dir.filePath(QStringLiteral("Stray.desktop")), // an entry outside the application folders
        dir.filePath(QStringLiteral("tool")), // a program, not an entry
        QStringLiteral("/bin/sh"),
        QStringLiteral("missing.desktop"),
    };
    for (const QString& path : refused)
        EXPECT_FALSE(launch(path)) << path.toStdString();
    EXPECT_FALSE(QFile::exists(output()));
}

} // namespace
