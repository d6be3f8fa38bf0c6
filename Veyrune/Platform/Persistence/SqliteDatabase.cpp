#include "SqliteDatabase.h"

#include "CollationKey.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

QStringView textArgument(sqlite3_value* value)
{
    // The text first, then its length: asking for the length first may convert twice.
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return QStringView(text, sqlite3_value_bytes16(value) / qsizetype(sizeof(char16_t)));
}

void containsIgnoringCase(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QStringView text = textArgument(arguments[0]);
    const QStringView needle = textArgument(arguments[1]);
    sqlite3_result_int(context, text.contains(needle, Qt::CaseInsensitive) ? 1 : 0);
}

void collationKey(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const QStringView text
        = sqlite3_value_type(arguments[0]) == SQLITE_NULL ? QStringView() : textArgument(arguments[0]);
    const QByteArray key = CollationKey::program().of(text);
    sqlite3_result_blob64(context, key.constData(), sqlite3_uint64(key.size()), SQLITE_TRANSIENT);
}

} // namespace

SqliteDatabase::~SqliteDatabase()
{
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    if (m_db)
        sqlite3_close(m_db);
}

Result<void> SqliteDatabase::open(const QString& path)
{
    // Nothing here reads SQLite's memory statistics, and keeping them takes a
    // global mutex on every allocation: twice per row of a large save. Only
    // possible before SQLite's first use in the process; later it stays on.
    static const int noStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)noStatistics;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return lastError(QStringLiteral("cannot open ") + path);
    sqlite3_extended_result_codes(m_db, 1);
    // Another connection to the file (a second window's container) holds the
    // write lock only while it writes; wait for it rather than fail at once.
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    if (sqlite3_create_function_v2(m_db, ContainsFunction, 2,
            SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, containsIgnoringCase, nullptr,
            nullptr, nullptr)
        != SQLITE_OK)
        return lastError(QStringLiteral("cannot register the text search of ") + path);
    if (sqlite3_create_function_v2(m_db, CollationKeyFunction, 1,
            SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, collationKey, nullptr, nullptr,
            nullptr)
        != SQLITE_OK)
        return lastError(QStringLiteral("cannot register the collation keys of ") + path);
    return {};
}

Result<void> SqliteDatabase::execute(const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        Error error { QString::fromUtf8(message ? message : "unknown error") };
        sqlite3_free(message);
        return error;
    }
    return {};
}

Result<sqlite3_stmt*> SqliteDatabase::prepare(const QString& sql)
{
    if (sqlite3_stmt* cached = m_statements.value(sql)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(
            m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK)
        return lastError(QStringLiteral("cannot prepare"));
    m_statements.insert(sql, statement);
    return statement;
}

Result<void> SqliteDatabase::executeKept(const QString& sql)
{
    auto statement = prepare(sql);
    if (!statement)
        return statement.error();
    return runToEnd(*statement, {});
}

Result<void> SqliteDatabase::run(sqlite3_stmt* statement)
{
    return runToEnd(statement, QStringLiteral("statement failed"));
}

Result<void> SqliteDatabase::runToEnd(sqlite3_stmt* statement, const QString& context)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE) {
        Error error
            = context.isEmpty() ? Error { QString::fromUtf8(sqlite3_errmsg(m_db)) } : lastError(context);
        sqlite3_reset(statement);
        return error;
    }
    sqlite3_reset(statement);
    return {};
}

Result<bool> SqliteDatabase::step(sqlite3_stmt* statement, const QString& context)
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Error error = lastError(context);
    sqlite3_reset(statement);
    return error;
}

Result<qint64> SqliteDatabase::integer(sqlite3_stmt* statement, const QString& context)
{
    auto found = step(statement, context);
    if (!found)
        return found.error();
    const qint64 value = *found ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_reset(statement);
    return value;
}

Result<std::optional<qint64>> SqliteDatabase::integerWithin(
    sqlite3_stmt* statement, int steps, const QString& context)
{
    constexpr int StepsPerCall = 1000;
    int calls = std::max(1, steps / StepsPerCall);
    sqlite3_progress_handler(
        m_db, StepsPerCall, [](void* left) { return --*static_cast<int*>(left) < 0 ? 1 : 0; }, &calls);
    const int rc = sqlite3_step(statement);
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    if (rc == SQLITE_INTERRUPT) {
        sqlite3_reset(statement);
        return std::optional<qint64>();
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Error error = lastError(context);
        sqlite3_reset(statement);
        return error;
    }
    const qint64 value = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_reset(statement);
    return std::optional<qint64>(value);
}

Result<QList<QStringList>> SqliteDatabase::readText(
    const QString& sql, const std::optional<QString>& parameter)
{
    auto statement = prepare(sql);
    if (!statement)
        return statement.error();
    if (parameter)
        bindText(*statement, 1, *parameter);
    QList<QStringList> rows;
    const int columns = sqlite3_column_count(*statement);
    for (;;) {
        auto row = step(*statement, QStringLiteral("cannot read"));
        if (!row)
            return row.error();
        if (!*row)
            break;
        QStringList values;
        for (int c = 0; c < columns; ++c)
            values.append(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*statement, c))));
        rows.append(values);
    }
    sqlite3_reset(*statement);
    return rows;
}

int SqliteDatabase::lastErrorCode() const
{
    return m_db ? sqlite3_errcode(m_db) & 0xff : SQLITE_CANTOPEN;
}

Error SqliteDatabase::lastError(const QString& context) const
{
    return Error(QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "no database")).within(context);
}

int SqliteDatabase::variableLimit() const
{
    return sqlite3_limit(m_db, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
}

QString SqliteDatabase::quoted(const QString& identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void SqliteDatabase::bindText(sqlite3_stmt* statement, int position, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}
