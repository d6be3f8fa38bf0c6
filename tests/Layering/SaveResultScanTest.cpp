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

// The scan without the sites in files whose path names one of `owners`.
SourceScan outsideOwners(SourceScan scan, const QStringList& owners)
{
    scan.found.removeIf([&](const QString& site) {
        const QString path = QLatin1Char('/') + site;
        return std::any_of(
            owners.cbegin(), owners.cend(), [&](const QString& owner) { return path.contains(owner); });
    });
    return scan;
}

void writeSource(const QTemporaryDir& tree, const QString& path, const QByteArray& text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(tree.filePath(path)).path()));
    QFile source(tree.filePath(path));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(text);
}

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
    return outsideOwners(SourceScan::of(root,
                             [](const QByteArray& line) {
                                 return QString::fromUtf8(line).remove(notTheStore).contains(memberSave);
                             }),
        ownersOfTheSave);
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
    writeSource(tree, QStringLiteral("Notes/State/Poster.cpp"),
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
    writeSource(tree, QStringLiteral("Sync/Engine/Pull.cpp"), "    return m_context.save();\n");
    writeSource(tree, QStringLiteral("Platform/Persistence/BackgroundSave.cpp"),
        "    const auto saved = context.save();\n");
    writeSource(
        tree, QStringLiteral("App/StoreWrite.cpp"), "    const Result<void> saved = m_context.save();\n");
    QStringList found = savesOutsideStoreWrite(tree.path()).found;
    found.sort();
    EXPECT_EQ(found,
        (QStringList { QStringLiteral("Notes/State/Poster.cpp:1"), QStringLiteral("Notes/State/Poster.cpp:2"),
            QStringLiteral("Notes/State/Poster.cpp:3"), QStringLiteral("Notes/State/Poster.cpp:4"),
            QStringLiteral("Notes/State/Poster.cpp:5"), QStringLiteral("Notes/State/Poster.cpp:6") }));
}

// A sync started by hand outside its owners: the writer (a user's save and
// the sync after it), the root gate (sign-in, sign-out, the app's own
// rhythm) and the sync's own calls (a direct write with the sync it needs).
// A screen that syncs by itself decides force and order its own way. Every
// member call of sync() counts but for the receivers known to be something
// else: an X11 display flushing its requests.
SourceScan syncsOutsideTheirOwners(const QString& root)
{
    static const QRegularExpression memberSync(QStringLiteral(R"((\.|->)\s*sync\s*\()"));
    static const QRegularExpression notTheSync(
        QStringLiteral(R"(\b\w*[dD]isplay\w*(\(\))?\s*(\.|->)\s*sync\s*\()"));
    static const QStringList ownersOfTheSync { QStringLiteral("/Sync/"),
        QStringLiteral("/App/StoreWrite.cpp"), QStringLiteral("/App/RootGate") };
    return outsideOwners(SourceScan::of(root,
                             [](const QByteArray& line) {
                                 return QString::fromUtf8(line).remove(notTheSync).contains(memberSync);
                             }),
        ownersOfTheSync);
}

TEST(SaveResultScanTest, everyUserActionSyncsThroughItsWriter)
{
    const SourceScan scan = syncsOutsideTheirOwners(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune"));
    ASSERT_GT(scan.files, 100) << "the source tree was not found";
    EXPECT_EQ(scan.found, QStringList())
        << "sync through the writer (AfterSave) or a call of Sync/ that does its work, then syncs";
}

TEST(SaveResultScanTest, aSyncByHandIsFoundOutsideItsOwners)
{
    QTemporaryDir tree;
    writeSource(tree, QStringLiteral("Timers/State/Tab.cpp"),
        "    co_await m_sync.sync();\n"
        "    co_await m_env.sync.sync(SyncService::Force::Yes);\n"
        "    env.sync -> sync (force);\n"
        "        .sync();\n"
        "    display.sync();\n"
        "    m_display->sync();\n"
        "    x11Display().sync();\n"
        "    m_env.sync.partners().sendItemsNow();\n"
        "    m_sync.syncFromStart();\n"
        "    QCoro::Task<void> sync(Force force);\n");
    writeSource(tree, QStringLiteral("Sync/InvitationCalls.cpp"), "    co_await service->sync(force);\n");
    writeSource(
        tree, QStringLiteral("App/StoreWrite.cpp"), "        m_sync->sync(SyncService::Force::No);\n");
    writeSource(
        tree, QStringLiteral("App/RootGateSignOut.cpp"), "        co_await sync->sync(Force::Yes);\n");
    QStringList found = syncsOutsideTheirOwners(tree.path()).found;
    found.sort();
    EXPECT_EQ(found,
        (QStringList { QStringLiteral("Timers/State/Tab.cpp:1"), QStringLiteral("Timers/State/Tab.cpp:2"),
            QStringLiteral("Timers/State/Tab.cpp:3"), QStringLiteral("Timers/State/Tab.cpp:4") }));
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
