#include "SourceScan.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

// Colours and type come from the theme's names (ThemeColors, ColorNames,
// TextStyle), so both themes and the desktop's font reach every screen; a
// colour or a font written by value outside Veyrune/Theme keeps one look
// whatever the theme.
namespace {

// The literal colour values and hand-made fonts: a QColor or hex text of a
// fixed value, one of Qt's named colours, a font's size, weight or family
// set by hand, or the same in a style sheet's text.
const QRegularExpression Literal(QStringLiteral(
    R"(QColor(\s+\w+)?\(\s*(\d|"|Qt::(?!transparent))|QColor::fromRgba?F?\(\s*\d|"#[0-9A-Fa-f]{3,8}"|)"
    R"(\bQt::(white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|magenta|darkMagenta|)"
    R"(yellow|darkYellow|gray|darkGray|lightGray)\b|setPointSizeF?\(|setPixelSize\(|setBold\(|)"
    R"(setWeight\(|QFont\(\s*"|font-size|font-weight|font-family)"));

// The literals that stand for what a user chooses, not for a look: each
// file with the reason it may hold them.
const QStringList UserChosen {
    // The toast's colours the user picks in the Notifications tab; these are their first values.
    QStringLiteral("Platform/Notifications/NotificationPreferences.h"),
    // The pomodoro toast's colours the user picks in the Timers tab; these are their first values.
    QStringLiteral("Timers/State/PomodoroToastLook.h"),
};

SourceScan literals(const QString& root)
{
    return SourceScan::of(
        root, [](const QByteArray& line) { return Literal.match(QString::fromUtf8(line)).hasMatch(); });
}

bool isOutsideTheTheme(const QString& found)
{
    const QString file = found.left(found.lastIndexOf(u':'));
    return !file.startsWith(u"Theme/") && !UserChosen.contains(file);
}

TEST(ThemeLiteralScanTest, noColourOrFontIsWrittenByValueOutsideTheTheme)
{
    const SourceScan scan = literals(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune"));
    ASSERT_GT(scan.files, 100) << "the source tree was not found";
    QStringList outside;
    std::copy_if(scan.found.begin(), scan.found.end(), std::back_inserter(outside), isOutsideTheTheme);
    EXPECT_EQ(outside, QStringList())
        << outside.join(u'\n').toStdString() << "\nname the colour or the text size in Veyrune/Theme instead";
}

TEST(ThemeLiteralScanTest, everyFormOfALiteralIsFound)
{
    QTemporaryDir tree;
    QFile source(tree.filePath(QStringLiteral("Card.cpp")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("QColor a(0, 0, 0);\n"
                 "QColor b(\"#fff\");\n"
                 "QColor c = QColor::fromRgb(10, 20, 30);\n"
                 "painter.setPen(Qt::white);\n"
                 "font.setPointSize(14);\n"
                 "font.setBold(true);\n"
                 "QString sheet = \"font-size: 12px\";\n"
                 "QColor named = ThemeColors::accent();\n"
                 "QColor kept = QColor::fromRgba(stored);\n"
                 "painter.setBrush(Qt::transparent);\n"
                 "const QColor edge = QColor(Qt::transparent);\n"
                 "QFont font = TextStyle::font(TextStyle::Size::Title, QFont::Bold, QFont());\n");
    source.close();
    const QStringList expected { QStringLiteral("Card.cpp:1"), QStringLiteral("Card.cpp:2"),
        QStringLiteral("Card.cpp:3"), QStringLiteral("Card.cpp:4"), QStringLiteral("Card.cpp:5"),
        QStringLiteral("Card.cpp:6"), QStringLiteral("Card.cpp:7") };
    EXPECT_EQ(literals(tree.path()).found, expected);
}

} // namespace
