#include "Veyrune/Platform/Foundation/UserDefaults.h"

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

TEST_F(UserDefaultsTest, UnreadableFileStartsEmptyAndIsReplacedOnWrite)
{
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{not json");
    }
    UserDefaults defaults(path());
    EXPECT_TRUE(defaults.keys().isEmpty());
    defaults.set(QStringLiteral("a"), 1);
    EXPECT_EQ(UserDefaults(path()).integer(QStringLiteral("a")), 1);
}

} // namespace
