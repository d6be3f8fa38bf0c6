#include "StoredValue.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringEncoder>

#include <sqlite3.h>

namespace StoredValue {

namespace {

QDateTime toDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toUTC();
    if (value.typeId() == QMetaType::QString)
        return Iso8601::parse(value.toString()).value_or(QDateTime());
    return QDateTime();
}

QByteArray encodeDateList(const QList<QDateTime>& dates)
{
    QJsonArray array;
    for (const QDateTime& date : dates)
        array.append(date.toMSecsSinceEpoch());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QUuid uuidOf(const QVariant& value)
{
    if (const QUuid* id = storedAs<QUuid>(value))
        return *id;
    return value.toUuid();
}

QByteArray utf8Of(const QVariant& value)
{
    if (const QString* text = storedAs<QString>(value))
        return text->toUtf8();
    return value.toString().toUtf8();
}

// The text as UTF-8 in `held`, whose buffer stays from one row to the next.
void writeUtf8(const QVariant& value, QByteArray& held)
{
    const QString* text = storedAs<QString>(value);
    if (!text) {
        held = utf8Of(value);
        return;
    }
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    held.resize(encoder.requiredSpace(text->size()));
    held.truncate(encoder.appendToBuffer(held.data(), *text) - held.data());
}

QByteArray dateListText(const QVariant& value)
{
    const QList<QDateTime> dates = value.value<QList<QDateTime>>();
    // Most rows keep none: no JSON document for those.
    return dates.isEmpty() ? QByteArrayLiteral("[]") : encodeDateList(dates);
}

// Without `texts`, SQLite copies the text. With them, the texts stay in
// `texts` until the statement has run, and the statement's parameters are
// unbound (fresh from a statement cache): a null is left as it is, which is
// most of the optional columns of a new row.
int bindValue(sqlite3_stmt* statement, int position, ValueType type, const QVariant& value, BoundTexts* texts)
{
    if (isAbsent(value))
        return texts ? SQLITE_OK : sqlite3_bind_null(statement, position);
    auto bindText = [&](QByteArray&& text) {
        if (!texts)
            return sqlite3_bind_text(
                statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        QByteArray& held = texts->next();
        held = std::move(text);
        return sqlite3_bind_text(statement, position, held.constData(), int(held.size()), SQLITE_STATIC);
    };
    switch (type) {
    case ValueType::UUID: {
        if (!texts) {
            char text[UuidTextLength];
            writeUuidText(uuidOf(value), text);
            return sqlite3_bind_text(statement, position, text, UuidTextLength, SQLITE_TRANSIENT);
        }
        // The held buffer keeps its size from the row before: no allocation.
        QByteArray& held = texts->next();
        held.resize(UuidTextLength);
        writeUuidText(uuidOf(value), held.data());
        return sqlite3_bind_text(statement, position, held.constData(), UuidTextLength, SQLITE_STATIC);
    }
    case ValueType::String:
        if (!texts)
            return bindText(utf8Of(value));
        {
            QByteArray& held = texts->next();
            writeUtf8(value, held);
            return sqlite3_bind_text(statement, position, held.constData(), int(held.size()), SQLITE_STATIC);
        }
    case ValueType::DateList:
        return bindText(dateListText(value));
    case ValueType::Double:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case ValueType::Date:
        if (const QDateTime* date = storedAs<QDateTime>(value))
            return sqlite3_bind_int64(statement, position, date->toMSecsSinceEpoch());
        return sqlite3_bind_int64(statement, position, value.toDateTime().toMSecsSinceEpoch());
    case ValueType::Bool:
        if (const bool* flag = storedAs<bool>(value))
            return sqlite3_bind_int64(statement, position, *flag ? 1 : 0);
        return sqlite3_bind_int64(statement, position, value.toBool() ? 1 : 0);
    default:
        if (const qint64* number = storedAs<qint64>(value))
            return sqlite3_bind_int64(statement, position, *number);
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    }
}

QList<QDateTime> decodeDateList(const QByteArray& text)
{
    QList<QDateTime> dates;
    for (const QJsonValue& item : QJsonDocument::fromJson(text).array())
        dates.append(QDateTime::fromMSecsSinceEpoch(qint64(item.toDouble()), Qt::UTC));
    return dates;
}

} // namespace

QVariant coerce(ValueType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case ValueType::UUID:
        if (value.typeId() == QMetaType::QUuid)
            return value;
        return QUuid::fromString(value.toString());
    case ValueType::String:
        return value.typeId() == QMetaType::QString ? value : QVariant(value.toString());
    case ValueType::Int:
    case ValueType::Int64:
        return value.typeId() == QMetaType::LongLong ? value : QVariant(value.toLongLong());
    case ValueType::Double:
        return value.typeId() == QMetaType::Double ? value : QVariant(value.toDouble());
    case ValueType::Bool:
        return value.typeId() == QMetaType::Bool ? value : QVariant(value.toBool());
    case ValueType::Date: {
        const QDateTime date = toDate(value);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case ValueType::DateList:
        if (value.canConvert<QList<QDateTime>>() && value.userType() == qMetaTypeId<QList<QDateTime>>())
            return value;
        {
            QList<QDateTime> dates;
            for (const QVariant& item : value.toList())
                dates.append(toDate(item));
            return QVariant::fromValue(dates);
        }
    case ValueType::ToOne:
    case ValueType::ToMany:
        return value;
    }
    return value;
}

const char* columnType(ValueType type)
{
    switch (type) {
    case ValueType::UUID:
    case ValueType::String:
    case ValueType::DateList:
        return "TEXT";
    case ValueType::Double:
        return "REAL";
    default:
        return "INTEGER";
    }
}

QByteArray& BoundTexts::next()
{
    if (m_used == m_texts.size())
        m_texts.emplace_back();
    return m_texts[m_used++];
}

int bind(sqlite3_stmt* statement, int position, ValueType type, const QVariant& value)
{
    return bindValue(statement, position, type, value, nullptr);
}

int bind(sqlite3_stmt* statement, int position, ValueType type, const QVariant& value, BoundTexts& texts)
{
    return bindValue(statement, position, type, value, &texts);
}

QVariant read(sqlite3_stmt* statement, int column, ValueType type)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    auto text = [&] {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
    };
    switch (type) {
    case ValueType::UUID:
        return QUuid::fromString(QLatin1String(text()));
    case ValueType::String:
        return QString::fromUtf8(text());
    case ValueType::DateList:
        return QVariant::fromValue(decodeDateList(text()));
    case ValueType::Double:
        return sqlite3_column_double(statement, column);
    case ValueType::Date:
        return QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(statement, column), Qt::UTC);
    case ValueType::Bool:
        return sqlite3_column_int64(statement, column) != 0;
    case ValueType::Int:
    case ValueType::Int64:
    case ValueType::ToOne:
    case ValueType::ToMany:
        return qint64(sqlite3_column_int64(statement, column));
    }
    return {};
}

} // namespace StoredValue
