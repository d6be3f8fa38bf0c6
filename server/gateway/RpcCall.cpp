#include "RpcCall.h"

#include "ApiError.h"
#include "PgTypes.h"
#include "SqlText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <cmath>

namespace {

QByteArray scalarText(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    if (value.isDouble()) {
        const double number = value.toDouble();
        constexpr double ExactIntegerLimit = 9007199254740992.0; // 2^53
        if (std::trunc(number) == number && std::abs(number) < ExactIntegerLimit)
            return QByteArray::number(qint64(number));
        return QByteArray::number(number, 'g', 17);
    }
    if (value.isString())
        return value.toString().toUtf8();
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// A value as JSON text: a string keeps its quotes.
QByteArray jsonText(const QJsonValue& value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray arrayText(const QJsonArray& values)
{
    QStringList elements;
    QList<bool> nulls;
    for (const QJsonValue& element : values) {
        nulls.append(element.isNull());
        elements.append(element.isNull() ? QString() : QString::fromUtf8(scalarText(element)));
    }
    return SqlText::arrayLiteral(elements, nulls).toUtf8();
}

ApiError wrongShape(const CatalogueArgument& argument, const char* shape)
{
    return ApiErrors::badRequest(QStringLiteral("22023"),
        QStringLiteral("The argument %1 takes a JSON %2").arg(argument.name, QLatin1String(shape)));
}

const CatalogueArgument* argumentNamed(const CatalogueFunction& function, const QString& name)
{
    for (const CatalogueArgument& argument : function.arguments) {
        if (argument.name == name)
            return &argument;
    }
    return nullptr;
}

} // namespace

namespace RpcCall {

const CatalogueFunction* choose(const std::vector<CatalogueFunction>& overloads, const QJsonObject& arguments)
{
    for (const CatalogueFunction& function : overloads) {
        bool fits = true;
        for (const QString& key : arguments.keys())
            fits = fits && argumentNamed(function, key) != nullptr;
        const int required = int(function.arguments.size()) - function.defaultCount;
        for (int i = 0; i < required && fits; ++i)
            fits = arguments.contains(function.arguments[size_t(i)].name)
                && !function.arguments[size_t(i)].name.isEmpty();
        if (fits)
            return &function;
    }
    return nullptr;
}

std::optional<QByteArray> parameterText(const QJsonValue& value, const CatalogueArgument& argument)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    switch (argument.kind) {
    case CatalogueArgument::Kind::Json:
        return jsonText(value);
    case CatalogueArgument::Kind::Composite:
        if (!value.isObject())
            throw wrongShape(argument, "object");
        return jsonText(value);
    case CatalogueArgument::Kind::Array:
        if (!value.isArray())
            throw wrongShape(argument, "array");
        return arrayText(value.toArray());
    case CatalogueArgument::Kind::Scalar:
        break;
    }
    return scalarText(value);
}

QString statement(const CatalogueFunction& function, const QJsonObject& arguments, SqlParams& params,
    std::optional<qint64> replyBytes)
{
    QStringList named;
    for (const CatalogueArgument& argument : function.arguments) {
        if (!arguments.contains(argument.name))
            continue;
        const std::optional<QByteArray> text = parameterText(arguments.value(argument.name), argument);
        // A composite is built from its object by name, as a row is from its JSON.
        const QString value = argument.kind == CatalogueArgument::Kind::Composite
            ? QStringLiteral("json_populate_record(NULL::%1, %2)")
                  .arg(argument.typeName, params.add(text, PgType::Json))
            : params.add(text, argument.type);
        named.append(SqlText::identifier(argument.name) + QStringLiteral(" => ") + value);
    }
    const QString call
        = SqlText::publicRelation(function.name) + u'(' + named.join(QStringLiteral(", ")) + u')';
    if (function.returnsVoid)
        return QStringLiteral("SELECT ") + call;
    const QString reply = function.returnsSet && function.returnsRows
        ? QStringLiteral("SELECT coalesce(json_agg(_r), '[]'::json)::text FROM ") + call
            + QStringLiteral(" AS _r")
        : function.returnsSet ? QStringLiteral("SELECT coalesce(json_agg(_r.v), '[]'::json)::text FROM ")
            + call + QStringLiteral(" AS _r(v)")
        : function.returnsRows
        ? QStringLiteral("SELECT to_json(_r)::text FROM ") + call + QStringLiteral(" AS _r")
        : QStringLiteral("SELECT to_json(") + call + QStringLiteral(")::text");
    if (!replyBytes)
        return reply;
    const QString bound = params.add(QByteArray::number(*replyBytes), PgType::Int8);
    return QStringLiteral("SELECT CASE WHEN octet_length(_v.v) <= ") + bound
        + QStringLiteral(" THEN _v.v ELSE gateway.refuse_reply(") + bound
        + QStringLiteral(")::text END FROM (") + reply + QStringLiteral(") AS _v(v)");
}

} // namespace RpcCall
