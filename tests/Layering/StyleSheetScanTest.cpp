#include "SourceScan.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's looks come from the style and the Theme pieces, painted from
// the palette in force; a style sheet fixes the colours it was built with and
// routes every child through Qt's style sheet style, so none may creep back in.
namespace {

SourceScan styleSheetCalls(const QString& root)
{
    return SourceScan::of(root, [](const QByteArray& line) { return line.contains("setStyleSheet("); });
}

TEST(StyleSheetScanTest, noScreenStylesItselfWithAStyleSheet)
{
    const SourceScan scan = styleSheetCalls(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune"));
    ASSERT_GT(scan.files, 100) << "the source tree was not found";
    EXPECT_EQ(scan.found, QStringList()) << "use ButtonLook, CardFrame or the chips in Veyrune/Theme instead";
}

TEST(StyleSheetScanTest, aCallIsFoundWhereverItIs)
{
    QTemporaryDir tree;
    ASSERT_TRUE(QDir().mkpath(tree.filePath(QStringLiteral("Deep/Folder"))));
    QFile source(tree.filePath(QStringLiteral("Deep/Folder/Card.cpp")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("void paint()\n{\n    frame->setStyleSheet(sheet);\n}\n");
    source.close();
    EXPECT_EQ(styleSheetCalls(tree.path()).found, QStringList { QStringLiteral("Deep/Folder/Card.cpp:3") });
}

} // namespace
