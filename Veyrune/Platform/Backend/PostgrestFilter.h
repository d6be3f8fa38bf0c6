#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One condition of a PostgREST query ("column op value"). The value is turned
// into text and quoted here; callers never paste values into a query.
class PostgrestFilter
{
public:
    enum class IsValue { Null, NotNull, True, False };

    static PostgrestFilter eq(const QString& column, const QVariant& value);
    static PostgrestFilter neq(const QString& column, const QVariant& value);
    static PostgrestFilter gt(const QString& column, const QVariant& value);
    static PostgrestFilter gte(const QString& column, const QVariant& value);
    static PostgrestFilter lt(const QString& column, const QVariant& value);
    static PostgrestFilter lte(const QString& column, const QVariant& value);
    static PostgrestFilter in(const QString& column, const QVariantList& values);
    static PostgrestFilter is(const QString& column, IsValue value);
    // pattern is an ILIKE pattern: "%" and "_" are wildcards; escape user text
    // with ilikeEscaped().
    static PostgrestFilter ilike(const QString& column, const QString& pattern);

    // The query parameter: name "column", value "eq.Some text".
    QString column() const { return m_column; }
    QString parameterValue() const;
    // The form inside or=(...): "column.eq.\"Some, text\"".
    QString nestedText() const;

private:
    static PostgrestFilter comparison(const QString& column, const QString& op, const QVariant& value);
    PostgrestFilter(QString column, QString op, QString value, QString nestedValue);

    QString m_column;
    QString m_operator;
    QString m_value; // as it stands alone after "op."
    QString m_nestedValue; // as it stands inside a list
};

namespace Postgrest {

// A value as PostgREST compares it: a UUID in upper-case hyphenated form, a
// date as ISO-8601 UTC with milliseconds and "Z", true/false, numbers as text.
QString valueText(const QVariant& value);

// Quotes a list item where PostgREST's list syntax would read it wrongly.
QString quotedListItem(const QString& text);

// Text to search for literally inside an ILIKE pattern: "%", "_" and "\"
// lose their special meaning.
QString ilikeEscaped(const QString& text);

// The select list without the spaces and line breaks callers format it with.
QString compactSelect(const QString& columns);

} // namespace Postgrest
