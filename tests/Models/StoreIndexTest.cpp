#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"

#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/Predicate.h"
#include "Veyrune/Platform/Persistence/Schema.h"
#include "Veyrune/Platform/Persistence/SqliteDatabase.h"

#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

// A habit's logs, an item's notes, tags and categories are read per parent, every pull looks for
// the copies of items others share, and the sidebar reads its lists in order: the
// store keeps an index on each such column, and a store written before those
// indexes existed gains them when it is opened, with every row it held.
namespace {

struct ParentColumn
{
    const char* table;
    const char* column;
};

constexpr ParentColumn parentColumns[] {
    { "LocalHabitLog", "habitId" },
    { "LocalNote", "goalId" },
    { "LocalTaskNote", "taskId" },
    { "LocalHabitNote", "habitId" },
    { "LocalEventNote", "eventId" },
    { "LocalAppointmentNote", "appointmentId" },
    { "LocalOdysseyNote", "odysseyId" },
    { "LocalGoal", "isShared" },
    { "LocalTask", "isShared" },
    { "LocalEvent", "isShared" },
    { "LocalAppointment", "isShared" },
    { "LocalHabit", "isShared" },
    { "LocalOdyssey", "isShared" },
    { "LocalGoalTag", "goalId" },
    { "LocalTaskTag", "taskId" },
    { "LocalEventTag", "eventId" },
    { "LocalAppointmentTag", "appointmentId" },
    { "LocalHabitTag", "habitId" },
    { "LocalOdysseyTag", "odysseyId" },
    { "LocalReminderTag", "reminderId" },
    { "LocalGoalCategory", "goalId" },
    { "LocalTaskCategory", "taskId" },
    { "LocalEventCategory", "eventId" },
    { "LocalAppointmentCategory", "appointmentId" },
    { "LocalHabitCategory", "habitId" },
    { "LocalOdysseyCategory", "odysseyId" },
    { "LocalReminderCategory", "reminderId" },
};

// The links that give an item its tags.
constexpr ParentColumn tagLinks[] {
    { "LocalGoalTag", "goalId" },
    { "LocalTaskTag", "taskId" },
    { "LocalEventTag", "eventId" },
    { "LocalAppointmentTag", "appointmentId" },
    { "LocalHabitTag", "habitId" },
    { "LocalOdysseyTag", "odysseyId" },
    { "LocalReminderTag", "reminderId" },
};

// The sidebar's lists read their rows in order over these, each kind's filters beside the order.
// The steps SQLite plans for `select`, each as its detail ("SEARCH … USING INDEX …", "SCAN …").
QStringList planSteps(
    SqliteDatabase& raw, const QString& select, const std::optional<QString>& parameter = std::nullopt)
{
    auto plan = raw.readText(QStringLiteral("EXPLAIN QUERY PLAN ") + select, parameter);
    EXPECT_TRUE(plan.ok()) << (plan.ok() ? std::string() : plan.error().message.toStdString());
    QStringList steps;
    if (plan.ok())
        for (const QStringList& step : *plan)
            steps.append(step.value(3));
    return steps;
}

constexpr const char* listOrderIndexes[] {
    "LocalGoal_manualRank_updatedAt_isShared_odysseyId_deletedAt",
    "LocalTask_manualRank_updatedAt_isShared_odysseyId_deletedAt",
    "LocalEvent_manualRank_updatedAt_isShared_odysseyId_deletedAt_status_lifecycleStatus",
    "LocalAppointment_manualRank_updatedAt_isShared_odysseyId_deletedAt_status_lifecycleStatus",
    "LocalGoal_updatedAt_status_isShared_odysseyId_deletedAt",
    "LocalTask_updatedAt_status_isShared_odysseyId_deletedAt",
    "LocalEvent_updatedAt_status_isShared_odysseyId_deletedAt",
    "LocalAppointment_updatedAt_status_isShared_odysseyId_deletedAt",
    "LocalHabit_manualRank_updatedAt_isShared_odysseyId_deletedAt_statusRaw",
    "LocalHabit_updatedAt_statusRaw_isShared_odysseyId_deletedAt",
    "LocalReminder_updatedAt_deletedAt_manualRank",
    "LocalReminder_manualRank_updatedAt_deletedAt",
    "LocalOdyssey_manualRank_updatedAt_deletedAt",
    "LocalOdyssey_updatedAt_status_deletedAt_manualRank",
};

// The lists' counts find the few rows they leave out over these: removed, in an odyssey,
// done or cancelled, archived. Most rows hold no value in the first two: indexes of the
// rows that do.
constexpr const char* leftOutIndexes[] {
    "LocalGoal_deletedAt_whereSet",
    "LocalGoal_odysseyId_whereSet",
    "LocalTask_deletedAt_whereSet",
    "LocalTask_odysseyId_whereSet",
    "LocalEvent_deletedAt_whereSet",
    "LocalEvent_odysseyId_whereSet",
    "LocalEvent_status_whereSet",
    "LocalEvent_lifecycleStatus_whereSet",
    "LocalAppointment_deletedAt_whereSet",
    "LocalAppointment_odysseyId_whereSet",
    "LocalAppointment_status_whereSet",
    "LocalAppointment_lifecycleStatus_whereSet",
    "LocalHabit_deletedAt_whereSet",
    "LocalHabit_odysseyId_whereSet",
    "LocalHabit_statusRaw",
};

// The lists' order indexes of the version before, which those above replace.
constexpr const char* replacedIndexes[] {
    "LocalEvent_manualRank_updatedAt_isShared_odysseyId_deletedAt",
    "LocalAppointment_manualRank_updatedAt_isShared_odysseyId_deletedAt",
    "LocalHabit_manualRank_updatedAt_isShared_odysseyId_deletedAt",
};

const QUuid userId = QUuid::fromString(QStringLiteral("{0a0b0c0d-1e1f-4a2b-9c3d-4e5f6a7b8c9d}"));
const QUuid runningId = QUuid::fromString(QStringLiteral("{6f1c2a52-3b8e-4d0f-9a51-2c7e8b9d0a11}"));
const QUuid readingId = QUuid::fromString(QStringLiteral("{b2d4e6f8-1a3c-4e5f-8091-a2b3c4d5e6f7}"));

QString indexName(const ParentColumn& parent)
{
    return QString::fromLatin1(parent.table) + u'_' + QString::fromLatin1(parent.column);
}

// Every index a store of the previous version lacks.
QStringList laterIndexes()
{
    QStringList names;
    for (const ParentColumn& parent : parentColumns)
        names.append(indexName(parent));
    for (const char* name : listOrderIndexes)
        names.append(QString::fromLatin1(name));
    for (const char* name : leftOutIndexes)
        names.append(QString::fromLatin1(name));
    return names;
}

class StoreIndexTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("older.store"));
    }

    // A store with logs and notes of two habits, as a version without the parent
    // indexes wrote it: the same tables and rows, none of those indexes.
    void writeOlderStore()
    {
        {
            auto opened = ModelContainer::open(appSchema(), file);
            ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
            ModelContext& context = (*opened)->mainContext();
            const QDateTime firstDay(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
            for (int day = 0; day < 30; ++day)
                context.create<LocalHabitLog>(QUuid::createUuid(), runningId, userId, firstDay.addDays(day));
            for (int day = 0; day < 12; ++day)
                context.create<LocalHabitLog>(QUuid::createUuid(), readingId, userId, firstDay.addDays(day));
            context.create<LocalHabitNote>(QUuid::createUuid(), QStringLiteral("Felt strong"), runningId,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt);
            ASSERT_TRUE(context.save().ok());
        }
        SqliteDatabase raw;
        ASSERT_TRUE(raw.open(file).ok());
        for (const QString& index : laterIndexes())
            ASSERT_TRUE(raw.execute(QStringLiteral("DROP INDEX %1").arg(SqliteDatabase::quoted(index))).ok())
                << index.toStdString();
    }

    QStringList storedIndexes()
    {
        SqliteDatabase raw;
        EXPECT_TRUE(raw.open(file).ok());
        auto rows = raw.readText(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
        EXPECT_TRUE(rows.ok());
        QStringList names;
        for (const QStringList& row : rows.ok() ? *rows : QList<QStringList> {})
            names.append(row.value(0));
        return names;
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(StoreIndexTest, AnOlderStoreGainsTheParentIndexesAndKeepsItsRows)
{
    writeOlderStore();
    for (const QString& index : laterIndexes())
        ASSERT_FALSE(storedIndexes().contains(index)) << "the older store is built without it";

    {
        auto opened = ModelContainer::open(appSchema(), file);
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        ModelContext& context = (*opened)->mainContext();
        EXPECT_EQ(*context.fetchCount<LocalHabitLog>(), 42);
        FetchDescriptor<LocalHabitLog> running;
        running.predicate = Predicate::equal(QStringLiteral("habitId"), runningId);
        EXPECT_EQ(*context.fetchCount(running), 30);
        auto notes = context.fetch<LocalHabitNote>();
        ASSERT_TRUE(notes.ok());
        ASSERT_EQ(notes->size(), 1);
        EXPECT_EQ(notes->front()->text(), u"Felt strong");
    }
    const QStringList indexes = storedIndexes();
    for (const QString& index : laterIndexes())
        EXPECT_TRUE(indexes.contains(index)) << index.toStdString();

    // Once the store has them, opening it writes nothing again.
    SqliteDatabase watcher;
    ASSERT_TRUE(watcher.open(file).ok());
    const auto dataVersion = [&watcher] {
        auto rows = watcher.readText(QStringLiteral("PRAGMA data_version"));
        return rows.ok() && !rows->isEmpty() ? rows->front().value(0) : QString();
    };
    const QString before = dataVersion();
    ASSERT_TRUE(ModelContainer::open(appSchema(), file).ok());
    EXPECT_EQ(dataVersion(), before);
}

// The version before made the lists' order indexes over fewer columns: a store it wrote
// drops exactly those on opening (each costs every write and its pages), keeps an index
// someone else made, and keeps every row.
TEST_F(StoreIndexTest, AStoreOfThePreviousVersionOpensWithOnlyTheDeclaredIndexes)
{
    QStringList declared;
    {
        QString fresh = dir.filePath(QStringLiteral("fresh.store"));
        ASSERT_TRUE(ModelContainer::open(appSchema(), fresh).ok());
        std::swap(file, fresh);
        declared = storedIndexes();
        std::swap(file, fresh);
    }
    writeOlderStore();
    {
        SqliteDatabase raw;
        ASSERT_TRUE(raw.open(file).ok());
        for (const char* replaced : replacedIndexes) {
            const QString name = QString::fromLatin1(replaced);
            const QString table = name.section(u'_', 0, 0);
            const QStringList columns = name.section(u'_', 1).split(u'_');
            ASSERT_TRUE(raw.execute(QStringLiteral("CREATE INDEX %1 ON %2(%3)")
                                        .arg(SqliteDatabase::quoted(name), SqliteDatabase::quoted(table),
                                            columns.join(u',')))
                            .ok())
                << replaced;
        }
        ASSERT_TRUE(
            raw.execute(QStringLiteral("CREATE INDEX \"LocalEvent_title\" ON \"LocalEvent\"(title)")).ok());
    }
    {
        auto opened = ModelContainer::open(appSchema(), file);
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        EXPECT_EQ(*(*opened)->mainContext().fetchCount<LocalHabitLog>(), 42);
        EXPECT_EQ((*opened)->mainContext().fetch<LocalHabitNote>()->size(), 1);
    }
    QStringList indexes = storedIndexes();
    EXPECT_TRUE(indexes.removeOne(QStringLiteral("LocalEvent_title"))) << "someone else's index stays";
    indexes.sort();
    declared.sort();
    EXPECT_EQ(indexes, declared);
}

// Each term a list's count finds its left-out rows by searches an index of its own.
TEST_F(StoreIndexTest, FindingTheRowsAListLeavesOutSearchesAnIndex)
{
    ASSERT_TRUE(ModelContainer::open(appSchema(), file).ok());
    const Schema schema = appSchema();
    SqliteDatabase raw;
    ASSERT_TRUE(raw.open(file).ok());
    const Predicate everyKind[] { Predicate::isNotNull(QStringLiteral("deletedAt")),
        Predicate::isNotNull(QStringLiteral("odysseyId")),
        Predicate::equal(QStringLiteral("isShared"), true) };
    const Predicate done = Predicate::equalIgnoringCase(QStringLiteral("status"), QStringLiteral("done"));
    const struct
    {
        const char* table;
        QList<Predicate> terms;
    } lists[] {
        { "LocalGoal", { done } },
        { "LocalTask", { done } },
        { "LocalEvent",
            { done,
                Predicate::equalIgnoringCase(
                    QStringLiteral("lifecycleStatus"), QStringLiteral("cancelled")) } },
        { "LocalAppointment",
            { done,
                Predicate::equalIgnoringCase(
                    QStringLiteral("lifecycleStatus"), QStringLiteral("cancelled")) } },
        { "LocalHabit", { Predicate::equal(QStringLiteral("statusRaw"), QStringLiteral("archived")) } },
    };
    for (const auto& list : lists) {
        const EntityDescription* entity = schema.entity(QString::fromLatin1(list.table));
        ASSERT_NE(entity, nullptr);
        for (const Predicate& term :
            QList<Predicate>(std::begin(everyKind), std::end(everyKind)) + list.terms) {
            QList<Predicate::Bound> values;
            auto condition = term.toSql(*entity, values);
            ASSERT_TRUE(condition.ok());
            SCOPED_TRACE(std::string(list.table) + ": " + condition->toStdString());
            // Planned without values: the plan asks for an index whatever they are.
            const QStringList steps = planSteps(raw,
                QStringLiteral("SELECT _pk FROM %1 WHERE %2")
                    .arg(SqliteDatabase::quoted(QString::fromLatin1(list.table)), *condition));
            ASSERT_FALSE(steps.isEmpty());
            EXPECT_TRUE(steps.front().startsWith(u"SEARCH")) << steps.front().toStdString();
        }
    }
}

// A list that leaves out the done goals, a few of them named as still shown, finds the rows it
// leaves out through the status index, however many goals are done; a category or tag filter
// finds its items through the links' index of the category or tag, then each item by its id,
// binding no item's id.
TEST_F(StoreIndexTest, TheCompletedAndLinkFiltersAreIndexSearches)
{
    ASSERT_TRUE(ModelContainer::open(appSchema(), file).ok());
    const Schema schema = appSchema();
    SqliteDatabase raw;
    ASSERT_TRUE(raw.open(file).ok());
    const EntityDescription* goals = schema.entity(QStringLiteral("LocalGoal"));
    ASSERT_NE(goals, nullptr);
    const Predicate done = Predicate::equalIgnoringCase(QStringLiteral("status"), QStringLiteral("done"));
    const Predicate listed = !(
        done && !Predicate::inIds(QStringLiteral("localId"), { QUuid::createUuid(), QUuid::createUuid() }));
    const std::optional<QList<Predicate>> leftOut = listed.complementTerms();
    ASSERT_TRUE(leftOut);
    ASSERT_FALSE(leftOut->isEmpty());
    for (const Predicate& term : *leftOut) {
        QList<Predicate::Bound> values;
        auto condition = term.toSql(*goals, values);
        ASSERT_TRUE(condition.ok());
        const QStringList steps
            = planSteps(raw, QStringLiteral("SELECT _pk FROM \"LocalGoal\" WHERE %1").arg(*condition));
        ASSERT_FALSE(steps.isEmpty());
        EXPECT_TRUE(steps.front().startsWith(u"SEARCH")) << steps.front().toStdString();
    }

    for (const char* link : { "LocalGoalCategory", "LocalGoalTag" }) {
        SCOPED_TRACE(link);
        const EntityDescription* links = schema.entity(QString::fromLatin1(link));
        ASSERT_NE(links, nullptr);
        const QString target = links->property(2).name;
        const Predicate filed = Predicate::inSelect(QStringLiteral("localId"), *links,
            links->property(1).name, Predicate::inIds(target, { QUuid::createUuid(), QUuid::createUuid() }));
        EXPECT_TRUE(filed.readsOtherTables());
        QList<Predicate::Bound> values;
        auto condition = filed.toSql(*goals, values);
        ASSERT_TRUE(condition.ok()) << condition.error().message.toStdString();
        EXPECT_EQ(values.size(), 2) << "the two targets alone are bound";
        const QStringList steps
            = planSteps(raw, QStringLiteral("SELECT _pk FROM \"LocalGoal\" WHERE %1").arg(*condition));
        const QString searched
            = QStringLiteral("SEARCH %1 USING COVERING INDEX %1_%2_").arg(QString::fromLatin1(link), target);
        EXPECT_TRUE(std::any_of(steps.cbegin(), steps.cend(), [&](const QString& step) {
            return step.startsWith(searched);
        })) << steps.join(u'\n').toStdString();
        EXPECT_FALSE(std::any_of(steps.cbegin(), steps.cend(), [](const QString& step) {
            return step.startsWith(u"SCAN");
        })) << steps.join(u'\n').toStdString();
    }
}

// A store written before a series kept its zone has no column for it: it
// opens, keeps its goals (their series floating) and takes a zone from then on.
TEST_F(StoreIndexTest, AnOlderStoreGainsTheColumnsAddedAtTheEndOfAModel)
{
    const QUuid goalId = QUuid::createUuid();
    {
        auto opened = ModelContainer::open(appSchema(), file);
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        (*opened)->mainContext().create<LocalGoal>(goalId, QStringLiteral("Swim"), std::nullopt);
        ASSERT_TRUE((*opened)->mainContext().save().ok());
    }
    {
        SqliteDatabase raw;
        ASSERT_TRUE(raw.open(file).ok());
        for (const char* table : { "LocalGoal", "LocalTask", "LocalEvent", "LocalAppointment" })
            ASSERT_TRUE(raw.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN repeatsTimeZone")
                                        .arg(SqliteDatabase::quoted(QString::fromLatin1(table))))
                            .ok());
    }
    {
        auto opened = ModelContainer::open(appSchema(), file);
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        ModelContext& context = (*opened)->mainContext();
        auto goal = context.fetchUnique<LocalGoal>(goalId);
        ASSERT_TRUE(goal.ok() && *goal);
        EXPECT_EQ((*goal)->title(), u"Swim");
        EXPECT_EQ((*goal)->repeatsTimeZone(), std::nullopt);
        (*goal)->setRepeatsTimeZone(QStringLiteral("Asia/Tokyo"));
        ASSERT_TRUE(context.save().ok());
    }
    auto opened = ModelContainer::open(appSchema(), file);
    ASSERT_TRUE(opened.ok());
    auto goal = (*opened)->mainContext().fetchUnique<LocalGoal>(goalId);
    ASSERT_TRUE(goal.ok() && *goal);
    EXPECT_EQ((*goal)->repeatsTimeZone(), u"Asia/Tokyo");
}

// A table whose stored columns are not the first of the model's is another
// program's layout, and the store is refused rather than read wrongly.
TEST_F(StoreIndexTest, AStoreMissingAColumnInsideAModelIsRefused)
{
    ASSERT_TRUE(ModelContainer::open(appSchema(), file).ok());
    {
        SqliteDatabase raw;
        ASSERT_TRUE(raw.open(file).ok());
        ASSERT_TRUE(raw.execute(QStringLiteral("ALTER TABLE \"LocalGoal\" DROP COLUMN title")).ok());
    }
    EXPECT_FALSE(ModelContainer::open(appSchema(), file).ok());
}

TEST_F(StoreIndexTest, ReadingOneParentsRowsSearchesItsIndexInsteadOfScanningTheTable)
{
    ASSERT_TRUE(ModelContainer::open(appSchema(), file).ok());
    const Schema schema = appSchema();
    SqliteDatabase raw;
    ASSERT_TRUE(raw.open(file).ok());
    for (const ParentColumn& parent : parentColumns) {
        SCOPED_TRACE(parent.table);
        const EntityDescription* entity = schema.entity(QString::fromLatin1(parent.table));
        ASSERT_NE(entity, nullptr);
        QList<Predicate::Bound> values;
        // The condition the store itself writes for "this parent's rows".
        auto condition
            = Predicate::equal(QString::fromLatin1(parent.column), runningId).toSql(*entity, values);
        ASSERT_TRUE(condition.ok());
        const QStringList steps = planSteps(raw,
            QStringLiteral("SELECT * FROM %1 WHERE %2")
                .arg(SqliteDatabase::quoted(QString::fromLatin1(parent.table)), *condition),
            runningId.toString());
        ASSERT_FALSE(steps.isEmpty());
        const QString detail = steps.front();
        EXPECT_TRUE(detail.startsWith(u"SEARCH")) << detail.toStdString();
        EXPECT_TRUE(detail.contains(QStringLiteral("INDEX %1").arg(indexName(parent))))
            << detail.toStdString();
    }
}

// The calendar, the timeline, the unscheduled panel and Auto-Schedule All read a
// range as dated terms or'ed with the ids its blocks and steps name, and those are
// often none: such a read still searches the dated terms' indexes, in the order
// the screens read it, instead of walking the whole table.
TEST_F(StoreIndexTest, ARangeReadNamingNoIdsSearchesItsIndexes)
{
    ASSERT_TRUE(ModelContainer::open(appSchema(), file).ok());
    const Schema schema = appSchema();
    SqliteDatabase raw;
    ASSERT_TRUE(raw.open(file).ok());
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
    const QDateTime to = from.addDays(7);
    const auto within = [&](const char* key) {
        return Predicate::greaterOrEqual(QString::fromLatin1(key), from)
            && Predicate::lessOrEqual(QString::fromLatin1(key), to);
    };
    const Predicate none = Predicate::inIdsOrAll(QStringLiteral("localId"), {});
    const Predicate live = Predicate::isNull(QStringLiteral("deletedAt"));
    const Predicate dated
        = within("startDate") || (Predicate::isNull(QStringLiteral("startDate")) && within("targetDate"));
    const struct
    {
        const char* name;
        const char* table;
        Predicate predicate;
        bool inEditOrder = true;
    } reads[] {
        { "a kind's records of the week", "LocalTask",
            live && (dated || Predicate::equal(QStringLiteral("repeatsEnabled"), true) || none) },
        { "the week's reminders", "LocalReminder", live && (within("targetDate") || none) },
        { "the week's odysseys", "LocalOdyssey", live && (within("startDate") || none) },
        { "the timeline's records", "LocalEvent", dated || none },
        { "the unscheduled panel's records", "LocalGoal",
            live
                && ((Predicate::isNull(QStringLiteral("startDate"))
                        && Predicate::isNull(QStringLiteral("targetDate")))
                    || Predicate::inIdsOrAll(QStringLiteral("localId"), {})) },
        { "the steps of the week", "LocalStep", within("startDate") || within("dueDate") || none, false },
        { "an empty id term inside an AND of an OR", "LocalAppointment",
            live && (within("startDate") || (Predicate::equal(QStringLiteral("pending"), true) && none)) },
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        const EntityDescription* entity = schema.entity(QString::fromLatin1(read.table));
        ASSERT_NE(entity, nullptr);
        QList<Predicate::Bound> values;
        auto condition = read.predicate.toSql(*entity, values);
        ASSERT_TRUE(condition.ok());
        const QString order
            = read.inEditOrder ? QStringLiteral(" ORDER BY \"updatedAt\" DESC, _pk") : QString();
        const QStringList steps = planSteps(raw,
            QStringLiteral("SELECT * FROM %1 WHERE %2%3")
                .arg(SqliteDatabase::quoted(QString::fromLatin1(read.table)), *condition, order));
        ASSERT_FALSE(steps.isEmpty());
        for (const QString& step : steps)
            EXPECT_FALSE(step.startsWith(u"SCAN")) << step.toStdString();
    }
}

// The calendar reads the tags of the records its range holds, each record's in the order
// they were stored: a search of each link's parent index that gives the rows in that order
// already, not a walk of every link of the kind nor a sort of them.
TEST_F(StoreIndexTest, ARangesTagReadSearchesEachLinksParentIndexInOrder)
{
    ASSERT_TRUE(ModelContainer::open(appSchema(), file).ok());
    const Schema schema = appSchema();
    SqliteDatabase raw;
    ASSERT_TRUE(raw.open(file).ok());
    for (const ParentColumn& link : tagLinks) {
        SCOPED_TRACE(link.table);
        const EntityDescription* entity = schema.entity(QString::fromLatin1(link.table));
        ASSERT_NE(entity, nullptr);
        const QString parent = QString::fromLatin1(link.column);
        QList<Predicate::Bound> values;
        auto condition = Predicate::inIdsOrAll(parent, { runningId, readingId }).toSql(*entity, values);
        ASSERT_TRUE(condition.ok());
        const QStringList steps = planSteps(raw,
            QStringLiteral("SELECT %1, \"tagId\" FROM %2 WHERE %3 ORDER BY %1 ASC, _pk")
                .arg(SqliteDatabase::quoted(parent), SqliteDatabase::quoted(QString::fromLatin1(link.table)),
                    *condition));
        ASSERT_FALSE(steps.isEmpty());
        EXPECT_TRUE(steps.filter(QStringLiteral("SCAN")).isEmpty()) << steps.join(u'\n').toStdString();
        EXPECT_TRUE(steps.filter(QStringLiteral("TEMP B-TREE")).isEmpty()) << steps.join(u'\n').toStdString();
        EXPECT_EQ(
            steps.filter(QStringLiteral("SEARCH %1 USING INDEX %2").arg(link.table, indexName(link))).size(),
            1)
            << steps.join(u'\n').toStdString();
    }
}

} // namespace
