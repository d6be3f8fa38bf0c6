#include "Veyrune/Platform/Persistence/CollationKey.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <gtest/gtest.h>

// A title's key, compared byte by byte as SQLite compares blobs, orders titles as the
// lists' own comparison does: the locale's collator, case ignored, over the folded title.
namespace {

const QStringList trickyTitles {
    QString(),
    QStringLiteral(""),
    QStringLiteral(" "),
    QStringLiteral("apple"),
    QStringLiteral("Apple"),
    QStringLiteral("APPLE"),
    QStringLiteral("apples"),
    QStringLiteral("école"),
    QStringLiteral("Ecole"),
    QStringLiteral("ecole"),
    QStringLiteral("e\u0301cole"), // é as e and a combining accent
    QStringLiteral("Ångström"),
    QStringLiteral("Angstrom"),
    QStringLiteral("über"),
    QStringLiteral("Uber"),
    QStringLiteral("Zebra"),
    QStringLiteral("zürich"),
    QStringLiteral("straße"),
    QStringLiteral("STRASSE"),
    QStringLiteral("ǅemal"),
    QStringLiteral("item 2"),
    QStringLiteral("item 10"),
    QStringLiteral("2 items"),
    QStringLiteral("10 items"),
    QStringLiteral("-dash"),
    QStringLiteral("_under"),
    QStringLiteral("😀 smile"),
    QStringLiteral("🎉"),
    QStringLiteral("smile"),
    QStringLiteral("日本"),
    QStringLiteral("Ωmega"),
    QStringLiteral("ωmega"),
    QStringLiteral("a\tb"),
};

int sign(int value)
{
    return (value > 0) - (value < 0);
}

class CollationKeyTest : public testing::TestWithParam<const char*>
{ };

TEST_P(CollationKeyTest, KeysCompareAsTheListsCollatorComparesTitles)
{
    const QLocale locale(QString::fromLatin1(GetParam()));
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const CollationKey keys(locale);
    for (const QString& a : trickyTitles) {
        for (const QString& b : trickyTitles) {
            const int expected
                = sign(collator.sortKey(a.toCaseFolded()).compare(collator.sortKey(b.toCaseFolded())));
            const QByteArray keyA = keys.of(a);
            const QByteArray keyB = keys.of(b);
            // SQLite's blob order: the common bytes, then the shorter first.
            const int common = std::memcmp(
                keyA.constData(), keyB.constData(), std::size_t(std::min(keyA.size(), keyB.size())));
            const int stored = sign(common != 0 ? common : int(keyA.size() - keyB.size()));
            EXPECT_EQ(stored, expected) << a.toStdString() << " against " << b.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CollationKeyTest,
    testing::Values("C", "en_US", "de_DE", "sv_SE", "fr_FR", "da_DK", "tr_TR", "ja_JP", "zh_CN"));

TEST(CollationKeyStamp, NamesTheLanguageItsKeysAreMadeIn)
{
    EXPECT_EQ(CollationKey(QLocale::c()).stamp(), QStringLiteral("C"));
    const CollationKey german(QLocale(QStringLiteral("de_DE")));
    const CollationKey swedish(QLocale(QStringLiteral("sv_SE")));
    EXPECT_TRUE(german.stamp().startsWith(QStringLiteral("de_DE/"))) << german.stamp().toStdString();
    EXPECT_NE(german.stamp(), swedish.stamp());
    // Swedish sorts Ä after Z, German beside A: the same titles, keys in another order.
    EXPECT_LT(german.of(u"Äpfel"), german.of(u"Zebra"));
    EXPECT_GT(swedish.of(u"Äpfel"), swedish.of(u"Zebra"));
}

} // namespace
