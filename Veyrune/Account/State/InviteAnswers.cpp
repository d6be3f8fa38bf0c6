#include "InviteAnswers.h"

#include <QJsonObject>

#include <cmath>

namespace {

// An optional key: absent when missing or null; false when it holds another type.
template <typename T>
bool readOptional(const QJsonObject& object, QLatin1String key, std::optional<T>& into)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if constexpr (std::is_same_v<T, QString>) {
        if (!value.isString())
            return false;
        into = value.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.isBool())
            return false;
        into = value.toBool();
    } else {
        const double number = value.toDouble();
        if (!value.isDouble() || std::trunc(number) != number)
            return false;
        into = qint64(number);
    }
    return true;
}

} // namespace

std::optional<InviteResponse> InviteResponse::fromJson(const QJsonValue& body)
{
    const QJsonObject object = body.toObject();
    if (!object.value(QLatin1String("success")).isBool())
        return std::nullopt;
    InviteResponse response;
    response.success = object.value(QLatin1String("success")).toBool();
    const bool decoded = readOptional(object, QLatin1String("message"), response.message)
        && readOptional(object, QLatin1String("error"), response.error)
        && readOptional(object, QLatin1String("needs_signup"), response.needsSignup)
        && readOptional(object, QLatin1String("invitee_email"), response.inviteeEmail);
    return decoded ? std::optional(response) : std::nullopt;
}

std::optional<ProcessResult> ProcessResult::fromJson(const QJsonValue& body)
{
    const QJsonObject object = body.toObject();
    if (!object.value(QLatin1String("success")).isBool())
        return std::nullopt;
    ProcessResult result;
    result.success = object.value(QLatin1String("success")).toBool();
    const bool decoded = readOptional(object, QLatin1String("processed_count"), result.processedCount)
        && readOptional(object, QLatin1String("error"), result.error);
    return decoded ? std::optional(result) : std::nullopt;
}
