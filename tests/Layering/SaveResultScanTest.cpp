#include "SourceScan.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

// A save's result says whether the user's change exists; a cast or a
// std::ignore that throws it away lets a screen report a change that was
// rolled back. User actions write through StoreWrite, background writes
// through saveInBackground(), which log what failed; a save made by hand
// beside them words its failure and decides its sync in a way of its own.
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

// A store saved by hand outside the store itself and the sync's own writes:
// a user's action that reports its own way and decides its own sync. Every
// member call of save() counts, whatever its receiver is named, but for the
// receivers known to be something else: a painter, a StoreWrite, a detail
// section. A new kind of receiver fails here until it is named below.
SourceScan savesOutsideStoreWrite(const QString& root)
{
    static const QRegularExpression memberSave(QStringLiteral(R"((\.|->)\s*save\s*\(\s*\))"));
    static const QRegularExpression notTheStore(QStringLiteral(
        R"((\b\w*([pP]ainter|[wW]riter)\w*(\(\))?|\bStoreWrite\([^;]*\)|\bsection)\s*(\.|->)\s*save\s*\(\s*\))"));
    static const QStringList ownersOfTheSave { QStringLiteral("/Platform/"), QStringLiteral("/Sync/"),
        QStringLiteral("/App/StoreWrite.cpp") };
    SourceScan scan = SourceScan::of(root, [](const QByteArray& line) {
        return QString::fromUtf8(line).remove(notTheStore).contains(memberSave);
    });
    scan.found.removeIf([](const QString& site) {
        const QString path = QLatin1Char('/') + site;
        return std::any_of(ownersOfTheSave.cbegin(), ownersOfTheSave.cend(),
            [&](const QString& owner) { return path.contains(owner); });
    });
    return scan;
}

TEST(SaveResultScanTest, everyUserActionSavesThroughStoreWrite)
{
    const SourceScan scan = savesOutsideStoreWrite(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune"));
    ASSERT_GT(scan.files, 100) << "the source tree was not found";
    EXPECT_EQ(scan.found, QStringList())
        << "write through StoreWrite (a user's action) or saveInBackground() (a background write)";
}

TEST(SaveResultScanTest, aSaveByHandIsFoundWhereverAScreenMakesIt)
{
    QTemporaryDir tree;
    const auto write = [&](const QString& path, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(tree.filePath(path)).path()));
        QFile source(tree.filePath(path));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(text);
    };
    write(QStringLiteral("Notes/State/Poster.cpp"),
        "    const auto saved = m_context.save();\n"
        "    if (!m_env.modelContext.save())\n"
        "    return writer.context() -> save ();\n"
        "    if (auto stored = m_store->save(); !stored)\n"
        "    const auto done = ctx.save();\n"
        "        .save();\n"
        "    painter.save();\n"
        "    p->painter()->save();\n"
        "    section->save();\n"
        "    const Written written = StoreWrite(m_context, tag).save();\n"
        "    return m_writer.save();\n"
        "    saveInBackground(context, tag, what);\n"
        "    void save();\n");
    write(QStringLiteral("Sync/Engine/Pull.cpp"), "    return m_context.save();\n");
    write(QStringLiteral("Platform/Persistence/BackgroundSave.cpp"),
        "    const auto saved = context.save();\n");
    write(QStringLiteral("App/StoreWrite.cpp"), "    const Result<void> saved = m_context.save();\n");
    QStringList found = savesOutsideStoreWrite(tree.path()).found;
    found.sort();
    EXPECT_EQ(found,
        (QStringList { QStringLiteral("Notes/State/Poster.cpp:1"), QStringLiteral("Notes/State/Poster.cpp:2"),
            QStringLiteral("Notes/State/Poster.cpp:3"), QStringLiteral("Notes/State/Poster.cpp:4"),
            QStringLiteral("Notes/State/Poster.cpp:5"), QStringLiteral("Notes/State/Poster.cpp:6") }));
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
