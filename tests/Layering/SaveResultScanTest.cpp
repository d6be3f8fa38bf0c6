#include "SourceScan.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A save's result says whether the user's change exists; a cast or a
// std::ignore that throws it away lets a screen report a change that was
// rolled back. User actions write through StoreWrite, background writes
// through saveInBackground(), which log what failed.
namespace {

SourceScan discardedSaves(const QString& root)
{
    static const QRegularExpression discard(
        QStringLiteral(R"((\(void\)|std::ignore\s*=)[^;]*\bsave\s*\(\s*\))"));
    return SourceScan::of(
        root, [](const QByteArray& line) { return discard.match(QString::fromUtf8(line)).hasMatch(); });
}

TEST(SaveResultScanTest, noSaveResultIsThrownAway)
{
    const SourceScan scan = discardedSaves(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune"));
    ASSERT_GT(scan.files, 100) << "the source tree was not found";
    EXPECT_EQ(scan.found, QStringList())
        << "write through StoreWrite (a user's action) or saveInBackground() (a background write)";
}

TEST(SaveResultScanTest, aDiscardedSaveIsFoundInEveryForm)
{
    QTemporaryDir tree;
    ASSERT_TRUE(QDir().mkpath(tree.filePath(QStringLiteral("Deep/Folder"))));
    QFile source(tree.filePath(QStringLiteral("Deep/Folder/Panel.cpp")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("void edit()\n"
                 "{\n"
                 "    (void)m_context.save();\n"
                 "    (void) store->save ();\n"
                 "    std::ignore = m_state.save();\n"
                 "    const auto saved = m_context.save();\n"
                 "    (void)BlockSplitHandler(context).splitBlock(id);\n"
                 "    (void)saveInBackground(context, tag, what);\n"
                 "}\n");
    source.close();
    EXPECT_EQ(discardedSaves(tree.path()).found,
        (QStringList { QStringLiteral("Deep/Folder/Panel.cpp:3"), QStringLiteral("Deep/Folder/Panel.cpp:4"),
            QStringLiteral("Deep/Folder/Panel.cpp:5") }));
}

} // namespace
