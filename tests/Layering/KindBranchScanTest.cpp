#include "SourceScan.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

// What differs between kinds of item is a trait of the kind's ItemFamily,
// read through visitFamily; a branch on the kind by hand scatters one kind's
// rules over the screens and is missed when a rule changes. Only the files
// below branch, each at most as often as it says: the edges that turn
// outside data (a stored word, a sentence) into a kind, and the family
// header that turns a kind into its family.
namespace {

// A comparison with a kind or a case of a switch over the kinds.
const QRegularExpression KindBranch(
    QStringLiteral(R"((==|!=)\s*ItemKind::\w|ItemKind::\w+\s*(==|!=)|\bcase\s+ItemKind::\w)"));

struct EdgeFile
{
    int branches;
    const char* reason;
};

// Paths relative to Veyrune/.
const std::map<QString, EdgeFile>& edgeFiles()
{
    static const std::map<QString, EdgeFile> files {
        { QStringLiteral("Models/ItemFamily.h"),
            { 7, "visitFamily turns a kind known at run time into its family" } },
        { QStringLiteral("Scheduling/Language/EntryPrompts.cpp"),
            { 1, "reads what a sentence names: a goal's tracking is asked for" } },
        { QStringLiteral("QuickEntry/State/QuickEntryState.cpp"),
            { 1, "answers a sentence that names an odyssey, which no sentence makes" } },
        { QStringLiteral("Unscheduled/State/AutoScheduleRun.cpp"),
            { 1, "reads the kind word an Auto-Schedule record stores" } },
        { QStringLiteral("MainWindow/State/Creation.cpp"),
            { 6, "writes the log lines each kind's creation from a sentence prints" } },
    };
    return files;
}

SourceScan kindBranches(const QString& root)
{
    return SourceScan::of(
        root, [](const QByteArray& line) { return KindBranch.match(QString::fromUtf8(line)).hasMatch(); });
}

// Per file, the branches past its allowance: every one in a file not listed.
QStringList branchesPastTheirAllowance(const QStringList& found)
{
    std::map<QString, QStringList> byFile;
    for (const QString& site : found)
        byFile[site.left(site.lastIndexOf(u':'))].append(site);
    QStringList past;
    for (const auto& [file, sites] : byFile) {
        const auto edge = edgeFiles().find(file);
        const int allowed = edge == edgeFiles().end() ? 0 : edge->second.branches;
        if (sites.size() > allowed)
            past.append(sites);
    }
    return past;
}

TEST(KindBranchScanTest, kindsBranchOnlyInTheEdgeFiles)
{
    const SourceScan scan = kindBranches(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune"));
    ASSERT_GT(scan.files, 100) << "the source tree was not found";
    EXPECT_EQ(branchesPastTheirAllowance(scan.found), QStringList())
        << "name what differs as a trait of ItemFamily and read it through visitFamily";
}

TEST(KindBranchScanTest, everyFormOfAKindBranchIsFound)
{
    QTemporaryDir tree;
    QFile source(tree.filePath(QStringLiteral("Card.cpp")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("if (kind == ItemKind::habit)\n"
                 "return item.kind != ItemKind::odyssey;\n"
                 "case ItemKind::goal:\n"
                 "constexpr bool dated = Family::kind==ItemKind::event;\n"
                 "if (ItemKind::task == kind)\n"
                 "ItemKind kind = ItemKind::goal;\n"
                 "visit(ItemFamily<ItemKind::habit> {});\n"
                 "if (kind == other)\n");
    source.close();
    const QStringList expected { QStringLiteral("Card.cpp:1"), QStringLiteral("Card.cpp:2"),
        QStringLiteral("Card.cpp:3"), QStringLiteral("Card.cpp:4"), QStringLiteral("Card.cpp:5") };
    EXPECT_EQ(kindBranches(tree.path()).found, expected);
}

} // namespace
