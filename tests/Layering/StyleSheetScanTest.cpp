#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's looks come from the style and the Theme pieces, painted from
// the palette in force; a style sheet fixes the colours it was built with and
// routes every child through Qt's style sheet style, so none may creep back in.
namespace {

struct Scan
{
    qsizetype files = 0;
    QStringList calls; // "path:line"
};

Scan styleSheetCalls(const QString& root)
{
    Scan scan;
    QDirIterator walk(
        root, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++scan.files;
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            if (file.readLine().contains("setStyleSheet("))
                scan.calls.append(QDir(root).relativeFilePath(path) + u':' + QString::number(line));
        }
    }
    return scan;
}

TEST(StyleSheetScanTest, noScreenStylesItselfWithAStyleSheet)
{
    const Scan scan = styleSheetCalls(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune"));
    ASSERT_GT(scan.files, 100) << "the source tree was not found";
    EXPECT_EQ(scan.calls, QStringList()) << "use ButtonLook, CardFrame or the chips in Veyrune/Theme instead";
}

TEST(StyleSheetScanTest, aCallIsFoundWhereverItIs)
{
    QTemporaryDir tree;
    ASSERT_TRUE(QDir().mkpath(tree.filePath(QStringLiteral("Deep/Folder"))));
    QFile source(tree.filePath(QStringLiteral("Deep/Folder/Card.cpp")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("void paint()\n{\n    frame->setStyleSheet(sheet);\n}\n");
    source.close();
    EXPECT_EQ(styleSheetCalls(tree.path()).calls, QStringList { QStringLiteral("Deep/Folder/Card.cpp:3") });
}

} // namespace
