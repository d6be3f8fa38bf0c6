#include "ApiError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
QJsonValue optionalText(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}
} // namespace

QByteArray ApiError::restBody() const
{
    const QJsonObject body {
        { QStringLiteral("code"), code },
        { QStringLiteral("message"), message },
        { QStringLiteral("details"), optionalText(details) },
        { QStringLiteral("hint"), optionalText(hint) },
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

namespace ApiErrors {

ApiError badRequest(const QString& code, const QString& message, const std::optional<QString>& details)
{
    return ApiError { 400, code, message, details, {} };
}

ApiError unauthorized(const QString& message)
{
    return ApiError { 401, QStringLiteral("PGRST301"), message, {}, {} };
}

ApiError invalidJson()
{
    return badRequest(QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"));
}

} // namespace ApiErrors
