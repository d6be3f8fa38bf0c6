#include "SourceScan.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

// Whether a pulled row replaces a local one, whether a pulled removal takes
// it, and whether an upload brings a removed row back are the engine's
// rules (ApplyRules, PushStage), one for every kind: a domain that weighs
// edit or removal times itself says again what the engine knows, and says it
// differently. Only the files below compare such times in a domain, each at
// most as often as it says: rules that are truly the kind's own, and those
// the engine does not hold yet.
namespace {

// A line naming an edit or removal time and comparing with <, <=, > or >=
// (written with spaces around it, as every comparison here is formatted).
const QRegularExpression TimeComparison(QStringLiteral(
    R"(^(?!\s*//)(?=.*\b(updated_?[aA]t|deleted_?[aA]t|removedAt|removed_at|editedAt|edited_at)\b).*\s(<=|>=|<|>)\s)"));

struct AllowedFile
{
    int comparisons;
    const char* reason;
};

// Paths relative to Veyrune/Sync/Domains/.
const std::map<QString, AllowedFile>& allowedFiles()
{
    static const std::map<QString, AllowedFile> files {
        { QStringLiteral("UnavailableBlock/UnavailableBlockStore.cpp"),
            { 1,
                "the kind's own: a habit's unavailable blocks are one settings entry, not rows of the "
                "store" } },
        { QStringLiteral("Team/TeamSyncDomain.cpp"),
            { 2,
                "not in the engine yet: a team and its membership take an equal-time pulled row as no "
                "change" } },
        { QStringLiteral("Dated/DatedItemPull.cpp"),
            { 2,
                "not in the engine yet: a dated item's sharing is written before its edit time is weighed, "
                "and "
                "an attendee removed by the deletion log is weighed by its server id" } },
    };
    return files;
}

SourceScan timeComparisons(const QString& root)
{
    return SourceScan::of(root,
        [](const QByteArray& line) { return TimeComparison.match(QString::fromUtf8(line)).hasMatch(); });
}

QStringList comparisonsPastTheirAllowance(const QStringList& found)
{
    std::map<QString, QStringList> byFile;
    for (const QString& site : found)
        byFile[site.left(site.lastIndexOf(u':'))].append(site);
    QStringList past;
    for (const auto& [file, sites] : byFile) {
        const auto allowed = allowedFiles().find(file);
        if (sites.size() > (allowed == allowedFiles().end() ? 0 : allowed->second.comparisons))
            past.append(sites);
    }
    return past;
}

TEST(EditTimeScanTest, domainsLeaveTheWeighingOfTimesToTheEngine)
{
    const SourceScan scan = timeComparisons(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune/Sync/Domains"));
    ASSERT_GT(scan.files, 20) << "the source tree was not found";
    EXPECT_EQ(comparisonsPastTheirAllowance(scan.found), QStringList())
        << "weigh a pulled row, a pulled removal or a revival with laterEditWins() or pulledRemovalWins(), "
           "or state the kind's rules in its ApplyRules";
}

TEST(EditTimeScanTest, everyFormOfATimeComparisonIsFound)
{
    QTemporaryDir tree;
    QFile source(tree.filePath(QStringLiteral("Pull.cpp")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("if (deletion.deletedAt <= model->updatedAt())\n"
                 "return row.updated_at > local.updatedAt();\n"
                 "const bool later = *removedAt >= edit;\n"
                 "if (row.editedAt < kept)\n"
                 "// a comment: updatedAt > that\n"
                 "QList<QDateTime> updatedAt;\n"
                 "laterEditWins(unsent, local, row.updatedAt);\n");
    source.close();
    const QStringList expected { QStringLiteral("Pull.cpp:1"), QStringLiteral("Pull.cpp:2"),
        QStringLiteral("Pull.cpp:3"), QStringLiteral("Pull.cpp:4") };
    EXPECT_EQ(timeComparisons(tree.path()).found, expected);
}

} // namespace
