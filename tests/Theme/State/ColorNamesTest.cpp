#include "Support/QtPrinters.h"

#include "Veyrune/Theme/State/ColorNames.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

QColor rgb(int r, int g, int b)
{
    return QColor::fromRgb(r, g, b);
}

const QColor Blue = rgb(0x00, 0x7A, 0xFF);
const QColor Teal = rgb(0x30, 0xB0, 0xC7);
const QColor Red = rgb(0xFF, 0x3B, 0x30);

struct NameCase
{
    const char* name;
    QString text;
    QColor color;
};

class ColorFromName : public testing::TestWithParam<NameCase>
{ };

TEST_P(ColorFromName, readsNamesThenHexThenFallsBackToBlue)
{
    EXPECT_EQ(ColorNames::colorFromName(GetParam().text), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorFromName,
    testing::Values(NameCase { "name", QStringLiteral("teal"), Teal },
        NameCase { "nameIsCaseSensitive", QStringLiteral("Teal"), Blue },
        NameCase { "nameIsNotTrimmed", QStringLiteral(" teal"), Blue },
        NameCase { "hexWithHash", QStringLiteral("#1E90FF"), rgb(0x1E, 0x90, 0xFF) },
        NameCase { "hexLowerCaseWithoutHash", QStringLiteral("1e90ff"), rgb(0x1E, 0x90, 0xFF) },
        NameCase { "hexTrimmed", QStringLiteral("  #abcdef\n"), rgb(0xAB, 0xCD, 0xEF) },
        NameCase { "empty", QString(), Blue }, NameCase { "fiveDigits", QStringLiteral("#12345"), Blue },
        NameCase { "secondHashStays", QStringLiteral("##123456"), Blue },
        NameCase { "notHex", QStringLiteral("12345G"), Blue },
        NameCase { "hexPrefixIsNoDigit", QStringLiteral("0x1234"), Blue },
        NameCase { "plusAndFiveDigits", QStringLiteral("+12345"), rgb(0x01, 0x23, 0x45) },
        NameCase { "minusOneIsWhite", QStringLiteral("-00001"), rgb(0xFF, 0xFF, 0xFF) },
        NameCase { "gray", QStringLiteral("gray"), rgb(0x8E, 0x8E, 0x93) },
        NameCase { "greyIsNoName", QStringLiteral("grey"), Blue }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorNamesTest, theTableHasItsEighteenNamesInOrder)
{
    QStringList names;
    for (const auto& entry : ColorNames::namedColors())
        names.append(entry.name);
    EXPECT_EQ(names.join(u','),
        u"red,orange,yellow,green,mint,teal,cyan,blue,indigo,purple,pink,brown,gray,white,black,primary,"
        u"secondary,accentColor");
}

TEST(ColorNamesTest, paletteNamesFollowTheApplicationPalette)
{
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(ColorNames::colorFromName(QStringLiteral("accentColor")), palette.color(QPalette::Highlight));
    EXPECT_EQ(ColorNames::colorFromName(QStringLiteral("primary")), palette.color(QPalette::WindowText));
}

TEST(ColorNamesTest, namesForColorsKeepAnUnnamedColourAsHex)
{
    EXPECT_EQ(ColorNames::nameForColor({ Red, rgb(0x12, 0x34, 0x56), Teal }), u"red,#123456,teal");
    EXPECT_EQ(ColorNames::nameForColor({}), u"");
}

TEST(ColorNamesTest, hexTextIsSixUpperCaseDigitsRoundedHalfUp)
{
    EXPECT_EQ(ColorNames::hexString(QColor::fromRgbF(1, 0, 0)), u"FF0000");
    EXPECT_EQ(ColorNames::hexString(QColor::fromRgbF(0.5, 0.5, 0.5)), u"808080");
    EXPECT_EQ(ColorNames::hexString(rgb(0x0a, 0xbc, 0xd1)), u"0ABCD1");
}

TEST(ColorNamesTest, aPickedColourIsStoredByNameOrHashedHexAndReadsBack)
{
    EXPECT_EQ(ColorNames::storageText(Teal), u"teal");
    const QColor picked = rgb(0x12, 0x34, 0x56);
    EXPECT_EQ(ColorNames::storageText(picked), u"#123456");
    EXPECT_EQ(ColorNames::colorFromName(ColorNames::storageText(picked)), picked);
}

} // namespace
