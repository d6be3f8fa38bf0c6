#include "StoreValues.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

namespace {

// The store's key table also holds its schema version: the program's values
// live under a prefix of their own, so no key of theirs can replace it.
const QString Prefix = QStringLiteral("value:");

} // namespace

Result<std::optional<QString>> StoreValues::value(SqliteDatabase& db, const QString& key) const
{
    if (const auto pending = m_pending.constFind(key); pending != m_pending.cend())
        return *pending;
    // The open transaction, if any, holds the flushed values.
    auto stored = db.readText(QStringLiteral("SELECT value FROM _veyrune_meta WHERE key = ?"), Prefix + key);
    if (!stored)
        return stored.error();
    if (stored->isEmpty())
        return std::optional<QString> {};
    return std::optional<QString>(stored->front().value(0));
}

void StoreValues::set(const QString& key, const std::optional<QString>& value)
{
    m_pending.insert(key, value);
}

Result<void> StoreValues::removeAll(SqliteDatabase& db)
{
    auto stored
        = db.readText(QStringLiteral("SELECT substr(key, %1) FROM _veyrune_meta WHERE substr(key, 1, %2) = ?")
                          .arg(Prefix.size() + 1)
                          .arg(Prefix.size()),
            Prefix);
    if (!stored)
        return stored.error();
    for (const QStringList& row : std::as_const(*stored))
        m_pending.insert(row.value(0), std::nullopt);
    for (auto pending = m_pending.begin(); pending != m_pending.end(); ++pending)
        *pending = std::nullopt;
    return {};
}

Result<void> StoreValues::write(SqliteDatabase& db)
{
    for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending) {
        auto statement
            = db.prepare(*pending ? QStringLiteral("INSERT OR REPLACE INTO _veyrune_meta VALUES (?, ?)")
                                  : QStringLiteral("DELETE FROM _veyrune_meta WHERE key = ?"));
        if (!statement)
            return statement.error();
        SqliteDatabase::bindText(*statement, 1, Prefix + pending.key());
        if (*pending)
            SqliteDatabase::bindText(*statement, 2, **pending);
        if (auto written = db.run(*statement); !written)
            return written;
    }
    return {};
}

void StoreValues::flushed()
{
    m_flushed.insert(std::exchange(m_pending, {}));
}

void StoreValues::unflushed()
{
    // A value set again since the flush is the newer one.
    for (auto flushed = m_flushed.cbegin(); flushed != m_flushed.cend(); ++flushed) {
        if (!m_pending.contains(flushed.key()))
            m_pending.insert(flushed.key(), *flushed);
    }
    m_flushed.clear();
}

void StoreValues::discardPending()
{
    m_pending.clear();
    m_flushed.clear();
}
