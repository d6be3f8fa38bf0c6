#include "Platform/Backend/LiveBackend.h"

#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

// The program's table of text limits against the local backend's catalogue:
// the fields cap and the push cuts at the limits the server enforces, so a
// bound changed on either side without the other fails here, not in a
// user's sync.
namespace {

// Lines of "name|figure", one per bounded text column or argument.
QStringList rows(const QString& sql)
{
    return LiveBackend::queryDatabase(sql).split(u'\n', Qt::SkipEmptyParts);
}

// What disagrees with the table, one line each.
QStringList disagreements(const QStringList& bounds)
{
    QStringList wrong;
    for (const QString& bound : bounds) {
        const QStringList parts = bound.split(u'|');
        const QString& column = parts.at(parts.size() - 2);
        const qsizetype server = parts.last().toLongLong();
        const qsizetype client = TextLimits::ofColumn(QLatin1StringView(column.toLatin1()));
        if (client != server)
            wrong.append(
                QStringLiteral("%1: the server keeps %2, the program %3").arg(bound).arg(server).arg(client));
    }
    return wrong;
}

TEST(TextLimitsCatalogueTest, EveryBoundedColumnHasTheProgramsLimit)
{
    const QStringList bounds = rows(QStringLiteral(
        "SELECT c.relname || '|' || a.attname || '|' || substring(pg_get_constraintdef(k.oid) FROM '<= "
        "([0-9]+)') "
        "FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid "
        "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1] "
        "JOIN pg_type t ON t.oid = a.atttypid "
        "WHERE k.contype = 'c' AND c.relnamespace = 'public'::regnamespace AND t.typname = 'text' "
        "AND k.conname = c.relname || '_' || a.attname || '_length' ORDER BY 1"));
    ASSERT_GE(bounds.size(), 70) << "the catalogue names its bounds";
    EXPECT_EQ(disagreements(bounds), QStringList());
}

TEST(TextLimitsCatalogueTest, EveryBoundedArgumentHasTheProgramsLimit)
{
    const QStringList bounds = rows(QStringLiteral(
        "SELECT DISTINCT p.proname || '|' || a.name || '|' "
        "|| substring(pg_get_constraintdef(k.oid) FROM '<= ([0-9]+)') "
        "FROM pg_proc p CROSS JOIN LATERAL unnest(p.proargnames, coalesce(p.proallargtypes, "
        "p.proargtypes::oid[]), "
        "coalesce(p.proargmodes, array_fill('i'::\"char\", ARRAY[p.pronargs]))) AS a(name, type, mode) "
        "JOIN pg_type d ON d.oid = a.type AND d.typtype = 'd' AND d.typbasetype = 'text'::regtype "
        "JOIN pg_constraint k ON k.contypid = d.oid AND k.conname = d.typname || '_length' "
        "WHERE p.pronamespace = 'public'::regnamespace AND a.mode IN ('i', 'b', 'v') ORDER BY 1"));
    EXPECT_EQ(disagreements(bounds), QStringList());
}

// Each name the table gives a limit of its own is found by it and names a
// column or an argument the server has: no limit outlives its column.
TEST(TextLimitsCatalogueTest, EveryNameOfTheTableIsTheServers)
{
    const QStringList names = rows(QStringLiteral(
        "SELECT DISTINCT column_name FROM information_schema.columns WHERE table_schema = 'public' "
        "UNION SELECT DISTINCT unnest(proargnames) FROM pg_proc WHERE pronamespace = "
        "'public'::regnamespace"));
    const QSet<QString> known(names.cbegin(), names.cend());
    QStringList unknown;
    for (const TextLimits::ColumnLimit& entry : TextLimits::columns()) {
        const QString name = QString(entry.column);
        EXPECT_EQ(TextLimits::named(entry.column), entry.limit) << name.toStdString();
        if (!known.contains(name))
            unknown.append(name);
    }
    EXPECT_EQ(unknown, QStringList());
}

} // namespace
