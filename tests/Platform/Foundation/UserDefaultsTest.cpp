#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include "Support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UserDefaultsTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("defaults.json")); }
};

TEST_F(UserDefaultsTest, KeepsEachValueTypeAcrossReload)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1767607200123, Qt::UTC);
    {
        UserDefaults defaults(path());
        defaults.set(QStringLiteral("text"), QStringLiteral("42"));
        defaults.set(QStringLiteral("flag"), true);
        defaults.set(QStringLiteral("count"), 7);
        defaults.set(QStringLiteral("ratio"), 0.25);
        defaults.set(QStringLiteral("lastSyncAt"), when);
        defaults.set(QStringLiteral("blob"), QByteArray("\x00\x01\xff", 3));
        defaults.set(QStringLiteral("list"), QVariantList { 1, QStringLiteral("a") });
        defaults.set(QStringLiteral("map"), QVariantMap { { QStringLiteral("k"), false } });
    }
    UserDefaults reloaded(path());
    EXPECT_EQ(reloaded.string(QStringLiteral("text")), QStringLiteral("42"));
    EXPECT_EQ(reloaded.boolean(QStringLiteral("flag")), true);
    EXPECT_EQ(reloaded.integer(QStringLiteral("count")), 7);
    EXPECT_EQ(reloaded.number(QStringLiteral("ratio")), 0.25);
    EXPECT_EQ(reloaded.date(QStringLiteral("lastSyncAt")), when);
    EXPECT_EQ(reloaded.data(QStringLiteral("blob")), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(reloaded.array(QStringLiteral("list"))->size(), 2);
    EXPECT_EQ(reloaded.dictionary(QStringLiteral("map"))->value(QStringLiteral("k")), QVariant(false));
}

TEST_F(UserDefaultsTest, TypedReadRefusesAValueOfAnotherType)
{
    UserDefaults defaults(path());
    defaults.set(QStringLiteral("text"), QStringLiteral("42"));
    defaults.set(QStringLiteral("flag"), true);
    EXPECT_FALSE(defaults.integer(QStringLiteral("text")).has_value());
    EXPECT_FALSE(defaults.string(QStringLiteral("flag")).has_value());
    EXPECT_FALSE(defaults.integer(QStringLiteral("flag")).has_value());
    EXPECT_EQ(defaults.integer(QStringLiteral("text"), 5), 5);
    EXPECT_EQ(
        defaults.string(QStringLiteral("missing"), QStringLiteral("fallback")), QStringLiteral("fallback"));
}

TEST_F(UserDefaultsTest, AnnouncesChangesAndRemovals)
{
    UserDefaults defaults(path());
    QSignalSpy spy(&defaults, &UserDefaults::changed);
    defaults.set(QStringLiteral("a"), 1);
    defaults.remove(QStringLiteral("a"));
    defaults.remove(QStringLiteral("a")); // nothing stored: no notice
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_FALSE(defaults.contains(QStringLiteral("a")));
}

// A settings file cut short by a crash or broken by hand is kept beside the
// new one, before the first write could replace it.
TEST_F(UserDefaultsTest, UnreadableFileIsSetAsideBeforeTheFirstWrite)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "broken JSON", "{not json" },
        { "cut short", "{\"profile.theme\": \"da" },
        { "empty", "" },
        { "not an object", "[1, 2]" },
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        QTemporaryDir home;
        const QString at = home.filePath(QStringLiteral("defaults.json"));
        {
            QFile file(at);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(broken.bytes);
        }
        UserDefaults defaults(at);
        EXPECT_TRUE(defaults.keys().isEmpty());
        ASSERT_TRUE(defaults.setAsidePath().startsWith(at + QStringLiteral(".unreadable-")));
        defaults.set(QStringLiteral("a"), 1);
        EXPECT_EQ(UserDefaults(at).integer(QStringLiteral("a")), 1);
        QFile kept(defaults.setAsidePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), broken.bytes);
    }
}

// A pipe in the settings' place would hold the start before any window.
TEST_F(UserDefaultsTest, WhatIsNoRegularFileIsSetAsideUntouched)
{
    for (const SpecialFiles::Kind& special : SpecialFiles::all()) {
        SCOPED_TRACE(special.name);
        QTemporaryDir home;
        const QString at = home.filePath(QStringLiteral("defaults.json"));
        ASSERT_TRUE(special.make(at));
        UserDefaults defaults(at);
        EXPECT_TRUE(defaults.keys().isEmpty());
        const QFileInfo aside(defaults.setAsidePath());
        EXPECT_TRUE(aside.exists() || aside.isSymLink());
        EXPECT_FALSE(aside.isFile());
        defaults.set(QStringLiteral("a"), 1);
        EXPECT_EQ(UserDefaults(at).integer(QStringLiteral("a")), 1);
    }
}

TEST_F(UserDefaultsTest, AReadableFileIsNotSetAside)
{
    UserDefaults(path()).set(QStringLiteral("a"), 1);
    UserDefaults reloaded(path());
    EXPECT_TRUE(reloaded.setAsidePath().isEmpty());
    EXPECT_TRUE(UserDefaults(dir.filePath(QStringLiteral("none.json"))).setAsidePath().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "defaults.json" });
}

} // namespace
