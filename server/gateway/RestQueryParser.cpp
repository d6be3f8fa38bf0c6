#include "RestQueryParser.h"

#include "ApiError.h"

#include <QSet>

namespace {

const QSet<QString>& allowedCasts()
{
    static const QSet<QString> casts {
        QStringLiteral("text"),
        QStringLiteral("varchar"),
        QStringLiteral("uuid"),
        QStringLiteral("boolean"),
        QStringLiteral("bool"),
        QStringLiteral("smallint"),
        QStringLiteral("integer"),
        QStringLiteral("int"),
        QStringLiteral("int2"),
        QStringLiteral("int4"),
        QStringLiteral("int8"),
        QStringLiteral("bigint"),
        QStringLiteral("numeric"),
        QStringLiteral("real"),
        QStringLiteral("float4"),
        QStringLiteral("float8"),
        QStringLiteral("date"),
        QStringLiteral("time"),
        QStringLiteral("timestamp"),
        QStringLiteral("timestamptz"),
        QStringLiteral("interval"),
        QStringLiteral("json"),
        QStringLiteral("jsonb"),
    };
    return casts;
}

const QSet<QString>& operators()
{
    static const QSet<QString> names {
        QStringLiteral("eq"),
        QStringLiteral("neq"),
        QStringLiteral("gt"),
        QStringLiteral("gte"),
        QStringLiteral("lt"),
        QStringLiteral("lte"),
        QStringLiteral("like"),
        QStringLiteral("ilike"),
        QStringLiteral("in"),
        QStringLiteral("is"),
    };
    return names;
}

ApiError parseError(const QString& what, const QString& text)
{
    return ApiErrors::badRequest(
        QStringLiteral("PGRST100"), QStringLiteral("\"failed to parse %1 (%2)\"").arg(what, text));
}

// Strips the double quotes PostgREST allows around a value or name, undoing
// backslash escapes inside them.
QString unquote(QStringView text)
{
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return text.toString();
    QString result;
    const QStringView inner = text.mid(1, text.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == u'\\' && i + 1 < inner.size())
            ++i;
        result += inner[i];
    }
    return result;
}

QStringList parseList(const QString& text)
{
    if (!text.startsWith(u'(') || !text.endsWith(u')'))
        throw parseError(QStringLiteral("filter"), QStringLiteral("in.") + text);
    const QStringView inner = QStringView(text).mid(1, text.size() - 2);
    QStringList values;
    if (inner.trimmed().isEmpty())
        return values;
    for (const QString& part : RestQueryParser::splitTopLevel(inner))
        values.append(unquote(part));
    return values;
}

qint64 parseCount(const std::string& name, const std::string& value)
{
    bool ok = false;
    const qint64 number = QString::fromStdString(value).toLongLong(&ok);
    if (!ok || number < 0)
        throw parseError(QString::fromStdString(name), QString::fromStdString(value));
    return number;
}

FilterNode conditionNode(const QString& column, const QString& text)
{
    FilterNode node;
    node.kind = FilterNode::Kind::Condition;
    node.condition = RestQueryParser::parseCondition(column, text, &node.negated);
    return node;
}

// One element of a logic tree: "and(...)", "not.or(...)" or "col.op.value".
FilterNode parseLogicElement(const QString& element)
{
    QString rest = element;
    bool negated = false;
    if (rest.startsWith(u"not.")) {
        negated = true;
        rest = rest.mid(4);
    }
    for (const auto& [prefix, kind] :
        { std::pair { u"and(", FilterNode::Kind::And }, std::pair { u"or(", FilterNode::Kind::Or } }) {
        if (rest.startsWith(prefix) && rest.endsWith(u')')) {
            FilterNode node = RestQueryParser::parseLogicTree(rest.mid(QStringView(prefix).size() - 1), kind);
            node.negated = negated;
            return node;
        }
    }
    const qsizetype dot = element.indexOf(u'.');
    if (dot <= 0)
        throw parseError(QStringLiteral("logic tree"), element);
    return conditionNode(unquote(QStringView(element).left(dot)), element.mid(dot + 1));
}

enum class Embedding { Allowed, Refused };

std::vector<SelectItem> parseSelectList(const QString& text, Embedding embedding);

// "alias:table!hint(columns)"
SelectItem parseEmbedding(const QString& part, const QString& whole)
{
    const qsizetype open = part.indexOf(u'(');
    if (!part.endsWith(u')'))
        throw parseError(QStringLiteral("select parameter"), whole);
    SelectItem item;
    item.embedded = true;
    QString head = part.left(open);
    const qsizetype colon = head.indexOf(u':');
    if (colon > 0) {
        item.alias = unquote(QStringView(head).left(colon));
        head = head.mid(colon + 1);
    }
    const qsizetype bang = head.indexOf(u'!');
    if (bang >= 0) {
        item.hint = unquote(QStringView(head).mid(bang + 1));
        head = head.left(bang);
    }
    item.column = unquote(head);
    if (item.column.isEmpty() || (bang >= 0 && item.hint.isEmpty()))
        throw parseError(QStringLiteral("select parameter"), whole);
    if (item.alias.isEmpty())
        item.alias = item.column;
    item.columns = parseSelectList(part.mid(open + 1, part.size() - open - 2), Embedding::Refused);
    if (item.columns.empty())
        throw parseError(QStringLiteral("select parameter"), whole);
    return item;
}

SelectItem parseColumn(const QString& part)
{
    SelectItem item;
    QString rest = part;
    const qsizetype castAt = rest.lastIndexOf(u"::");
    if (castAt > 0 && !rest.mid(castAt).contains(u'"')) {
        item.cast = rest.mid(castAt + 2);
        rest = rest.left(castAt);
        if (!allowedCasts().contains(item.cast))
            throw parseError(QStringLiteral("select parameter"), part);
    }
    const qsizetype colon = rest.startsWith(u'"') ? -1 : rest.indexOf(u':');
    if (colon > 0) {
        item.alias = unquote(QStringView(rest).left(colon));
        rest = rest.mid(colon + 1);
    }
    item.column = unquote(rest);
    if (item.alias.isEmpty())
        item.alias = item.column;
    return item;
}

std::vector<SelectItem> parseSelectList(const QString& text, Embedding embedding)
{
    std::vector<SelectItem> items;
    if (text.isEmpty())
        return items;
    for (const QString& untrimmed : RestQueryParser::splitTopLevel(text)) {
        const QString part = untrimmed.trimmed();
        if (part.isEmpty())
            throw parseError(QStringLiteral("select parameter"), text);
        if (part.contains(u'(')) {
            if (embedding == Embedding::Refused)
                throw parseError(QStringLiteral("select parameter"), text);
            items.push_back(parseEmbedding(part, text));
        } else {
            items.push_back(parseColumn(part));
        }
    }
    return items;
}

} // namespace

namespace RestQueryParser {

QStringList splitTopLevel(QStringView text)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts.append(text.mid(start, i - start).toString());
            start = i + 1;
        }
    }
    if (quoted || depth != 0)
        throw parseError(QStringLiteral("list"), text.toString());
    parts.append(text.mid(start).toString());
    return parts;
}

std::vector<SelectItem> parseSelect(const QString& text)
{
    return parseSelectList(text, Embedding::Allowed);
}

Condition parseCondition(const QString& column, const QString& text, bool* negated)
{
    QString rest = text;
    *negated = rest.startsWith(u"not.");
    if (*negated)
        rest = rest.mid(4);
    const qsizetype dot = rest.indexOf(u'.');
    Condition condition;
    condition.column = column;
    condition.op = dot < 0 ? rest : rest.left(dot);
    if (dot < 0 || !operators().contains(condition.op))
        throw parseError(QStringLiteral("filter"), text);
    condition.value = unquote(QStringView(rest).mid(dot + 1));
    if (condition.op == u"in")
        condition.list = parseList(rest.mid(dot + 1));
    if (condition.op == u"is") {
        static const QSet<QString> allowed { QStringLiteral("null"), QStringLiteral("true"),
            QStringLiteral("false"), QStringLiteral("unknown") };
        condition.value = condition.value.toLower();
        if (!allowed.contains(condition.value))
            throw parseError(QStringLiteral("filter"), text);
    }
    return condition;
}

FilterNode parseLogicTree(const QString& text, FilterNode::Kind kind)
{
    if (!text.startsWith(u'(') || !text.endsWith(u')') || text.size() < 3)
        throw parseError(QStringLiteral("logic tree"), text);
    FilterNode node;
    node.kind = kind;
    for (const QString& element : splitTopLevel(QStringView(text).mid(1, text.size() - 2)))
        node.children.push_back(parseLogicElement(element));
    return node;
}

std::vector<OrderItem> parseOrder(const QString& text)
{
    std::vector<OrderItem> items;
    for (const QString& part : splitTopLevel(text)) {
        const QStringList pieces = part.split(u'.');
        OrderItem item;
        item.column = unquote(pieces.first());
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const QString& modifier = pieces[i];
            if (modifier == u"asc" || modifier == u"desc")
                item.descending = modifier == u"desc";
            else if (modifier == u"nullsfirst" || modifier == u"nullslast")
                item.nullsFirst = modifier == u"nullsfirst";
            else
                throw parseError(QStringLiteral("order"), text);
        }
        if (item.column.isEmpty())
            throw parseError(QStringLiteral("order"), text);
        items.push_back(item);
    }
    return items;
}

RestQuery parse(const Parameters& parameters)
{
    RestQuery query;
    for (const auto& [name, rawValue] : parameters) {
        const QString value = QString::fromStdString(rawValue);
        if (name == "select")
            query.select = parseSelect(value);
        else if (name == "order")
            query.order = parseOrder(value);
        else if (name == "limit")
            query.limit = parseCount(name, rawValue);
        else if (name == "offset")
            query.offset = parseCount(name, rawValue);
        else if (name == "on_conflict")
            query.onConflict = value.split(u',');
        else if (name == "columns")
            continue; // the payload's keys are the columns
        else if (name == "or" || name == "and" || name == "not.or" || name == "not.and") {
            const bool negated = name.starts_with("not.");
            FilterNode node
                = parseLogicTree(value, name.ends_with("or") ? FilterNode::Kind::Or : FilterNode::Kind::And);
            node.negated = negated;
            query.where.children.push_back(node);
        } else
            query.where.children.push_back(conditionNode(QString::fromStdString(name), value));
    }
    return query;
}

} // namespace RestQueryParser
