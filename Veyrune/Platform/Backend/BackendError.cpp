#include "BackendError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString firstText(const QJsonObject& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isString() && !value.toString().isEmpty())
            return value.toString();
    }
    return {};
}

QString textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isNull() || value.isUndefined())
        return {};
    if (value.isDouble())
        return QString::number(value.toDouble());
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

} // namespace

// The backend's services answer errors in three shapes: the REST layer's
// {code, message, details, hint}, the auth service's {code: <status>,
// error_code, msg} (or OAuth's {error, error_description}), and storage's
// {statusCode, error, message}. The server's own code wins over the HTTP status.
BackendError BackendError::fromHttp(int status, const QByteArray& body)
{
    BackendError error;
    error.kind = Kind::Http;
    error.httpStatus = status;
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    error.code = firstText(object, { "error_code", "code", "error" });
    error.message = firstText(object, { "msg", "message", "error_description", "error" });
    error.details = textOf(object.value(QLatin1String("details")));
    error.hint = textOf(object.value(QLatin1String("hint")));
    if (error.message.isEmpty() && object.isEmpty())
        error.message = QString::fromUtf8(body.left(200)).trimmed();
    return error;
}

BackendError BackendError::network(int urlErrorCode, const QString& message)
{
    BackendError error;
    error.kind = Kind::Network;
    error.urlErrorCode = urlErrorCode;
    error.message = message;
    return error;
}

BackendError BackendError::timedOut()
{
    BackendError error;
    error.kind = Kind::TimedOut;
    error.urlErrorCode = TimedOutCode;
    error.message = QStringLiteral("The request timed out.");
    return error;
}

BackendError BackendError::cancelled()
{
    BackendError error;
    error.kind = Kind::Cancelled;
    error.urlErrorCode = CancelledCode;
    error.message = QStringLiteral("cancelled");
    return error;
}

BackendError BackendError::decoding(const QString& message)
{
    BackendError error;
    error.kind = Kind::Decoding;
    error.message = message;
    return error;
}

BackendError BackendError::auth(const QString& code, const QString& message)
{
    BackendError error;
    error.kind = Kind::Auth;
    error.code = code;
    error.message = message;
    return error;
}

QString BackendError::description() const
{
    if (!message.isEmpty())
        return message;
    if (kind == Kind::Http)
        return QStringLiteral("The server answered with status %1.").arg(httpStatus);
    return code.isEmpty() ? QStringLiteral("Unknown error") : code;
}
