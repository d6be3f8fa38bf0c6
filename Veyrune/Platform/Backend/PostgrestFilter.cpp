#include "PostgrestFilter.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QDateTime>
#include <QUuid>
#include <algorithm>

namespace Postgrest {

QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QUuid:
        return uuidText(value.toUuid());
    case QMetaType::QDateTime:
        return Iso8601::format(value.toDateTime(), Iso8601::Fraction::Milliseconds);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return value.toString();
    }
}

namespace {

// The characters that end or mark a list item: a test per character, where
// a search of a string of them cost more than a whole id list of a read.
bool endsListItem(QChar c)
{
    switch (c.unicode()) {
    case u',':
    case u'(':
    case u')':
    case u'.':
    case u':':
    case u'"':
    case u'\\':
        return true;
    default:
        return c.isSpace();
    }
}

} // namespace

QString quotedListItem(const QString& text)
{
    const bool needsQuotes = text.isEmpty() || std::any_of(text.begin(), text.end(), endsListItem);
    if (!needsQuotes)
        return text;
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

QString ilikeEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString compactSelect(const QString& columns)
{
    QString compact;
    bool quoted = false;
    for (QChar c : columns) {
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c.isSpace())
            continue;
        compact += c;
    }
    return compact;
}

} // namespace Postgrest

PostgrestFilter::PostgrestFilter(QString column, QString op, QString value, QString nestedValue)
    : m_column(std::move(column))
    , m_operator(std::move(op))
    , m_value(std::move(value))
    , m_nestedValue(std::move(nestedValue))
{ }

PostgrestFilter PostgrestFilter::comparison(const QString& column, const QString& op, const QVariant& value)
{
    const QString text = Postgrest::valueText(value);
    return PostgrestFilter(column, op, text, Postgrest::quotedListItem(text));
}

PostgrestFilter PostgrestFilter::eq(const QString& column, const QVariant& value)
{
    return comparison(column, QStringLiteral("eq"), value);
}

PostgrestFilter PostgrestFilter::neq(const QString& column, const QVariant& value)
{
    return comparison(column, QStringLiteral("neq"), value);
}

PostgrestFilter PostgrestFilter::gt(const QString& column, const QVariant& value)
{
    return comparison(column, QStringLiteral("gt"), value);
}

PostgrestFilter PostgrestFilter::gte(const QString& column, const QVariant& value)
{
    return comparison(column, QStringLiteral("gte"), value);
}

PostgrestFilter PostgrestFilter::lt(const QString& column, const QVariant& value)
{
    return comparison(column, QStringLiteral("lt"), value);
}

PostgrestFilter PostgrestFilter::lte(const QString& column, const QVariant& value)
{
    return comparison(column, QStringLiteral("lte"), value);
}

PostgrestFilter PostgrestFilter::in(const QString& column, const QVariantList& values)
{
    QStringList items;
    items.reserve(values.size());
    for (const QVariant& value : values)
        items.append(Postgrest::quotedListItem(Postgrest::valueText(value)));
    const QString list = u'(' + items.join(u',') + u')';
    return PostgrestFilter(column, QStringLiteral("in"), list, list);
}

PostgrestFilter PostgrestFilter::is(const QString& column, IsValue value)
{
    static const QString words[]
        = { QStringLiteral("null"), QStringLiteral("null"), QStringLiteral("true"), QStringLiteral("false") };
    const QString word = words[int(value)];
    const QString op = value == IsValue::NotNull ? QStringLiteral("not.is") : QStringLiteral("is");
    return PostgrestFilter(column, op, word, word);
}

PostgrestFilter PostgrestFilter::ilike(const QString& column, const QString& pattern)
{
    return PostgrestFilter(column, QStringLiteral("ilike"), pattern, Postgrest::quotedListItem(pattern));
}

QString PostgrestFilter::parameterValue() const
{
    return m_operator + u'.' + m_value;
}

QString PostgrestFilter::nestedText() const
{
    return m_column + u'.' + m_operator + u'.' + m_nestedValue;
}
