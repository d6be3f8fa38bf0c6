#include "SourceScan.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Whether a pulled row replaces a local one, whether a pulled removal takes
// it, and whether an upload brings a removed row back are the engine's
// rules (ApplyRules, PushStage), applied to every synced table as its
// SyncedTable states them: code outside the engine that weighs edit or
// removal times itself says again what the engine knows, and says it
// differently. Only the files below compare such times outside the engine,
// each at most as often as it says, each for a rule that is truly its own.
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

// Paths relative to Veyrune/.
const std::map<QString, AllowedFile>& allowedFiles()
{
    static const std::map<QString, AllowedFile> files {
        { QStringLiteral("Sync/Domains/UnavailableBlock/UnavailableBlockStore.cpp"),
            { 1,
                "the kind's own: a habit's unavailable blocks are one settings entry, not rows of the "
                "store, merged item by item before the server's function weighs each removal" } },
    };
    return files;
}

bool comparesTimes(const QByteArray& line)
{
    return TimeComparison.match(QString::fromUtf8(line)).hasMatch();
}

// The lines that match everywhere outside the engine that reads or writes
// synced rows: the domains, the calls beside them and the records they
// travel in. Paths relative to Veyrune/.
SourceScan outsideTheEngine(const std::function<bool(const QByteArray&)>& matches)
{
    SourceScan outside;
    for (const char* folder : { "Sync", "Backend" }) {
        const SourceScan scan
            = SourceScan::of(QStringLiteral(VEYRUNE_SOURCE_DIR "/Veyrune/") + QLatin1String(folder), matches);
        outside.files += scan.files;
        for (const QString& site : scan.found) {
            const QString path = QLatin1String(folder) + u'/' + site;
            if (!path.startsWith(u"Sync/Engine/"))
                outside.found.append(path);
        }
    }
    return outside;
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
    const SourceScan scan = outsideTheEngine(&comparesTimes);
    ASSERT_GT(scan.files, 100) << "the source tree was not found";
    EXPECT_EQ(comparisonsPastTheirAllowance(scan.found), QStringList())
        << "weigh a pulled row, a pulled removal or a revival with laterEditWins() or pulledRemovalWins(), "
           "or state the table's rules in its SyncedTable and let the engine apply them";
}

// How a removed row leaves the server, and so whether an upload carries the
// removal column, is its table's rule (SyncedTable::removal): no stage
// outside the engine picks its own.
TEST(EditTimeScanTest, uploadsTakeTheirWayOfRemovingFromTheirTable)
{
    const QStringList chosen = outsideTheEngine([](const QByteArray& line) {
        return line.contains("PushStage::Deletion") || line.contains(".deletion =")
            || line.contains("fillRemovalColumn");
    }).found;
    EXPECT_EQ(chosen, QStringList()) << "state the removal in the table's SyncedTable";
}

// A pulled removal marks a local row, and a pulled live row that wins
// clears the mark, as the row's table says (SyncedTable::removedHere):
// a pull that writes a removal time itself decides again what the engine
// decides for every kind. Only the files below do, each for a reason of its
// own. Paths relative to Veyrune/.
const std::map<QString, const char*>& filesWritingPulledRemovals()
{
    static const std::map<QString, const char*> files {
        { QStringLiteral("Sync/FeatureRequestCalls.cpp"),
            "no synced table: the feature requests are read whole from the server and shown as it has "
            "them, never changed here" },
    };
    return files;
}

TEST(EditTimeScanTest, pullsLeaveRemovalsAndRevivalsToTheEngine)
{
    static const QRegularExpression written(
        QStringLiteral(R"(^(?!\s*//).*setDeletedAt\((std::nullopt|\w+\.(deleted_?[aA]t|removedAt)\b))"));
    QStringList past;
    for (const QString& site : outsideTheEngine([](const QByteArray& line) {
             return written.match(QString::fromUtf8(line)).hasMatch();
         }).found) {
        if (!filesWritingPulledRemovals().contains(site.left(site.lastIndexOf(u':'))))
            past.append(site);
    }
    EXPECT_EQ(past, QStringList()) << "state how the table's store holds a removed row in its SyncedTable "
                                      "(removedHere) and let the apply rules mark and clear it";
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
    EXPECT_EQ(SourceScan::of(tree.path(), &comparesTimes).found, expected);
}

} // namespace
