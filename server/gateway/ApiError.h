#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A refusal in the shape the hosted backend answers with. The request handlers
// throw it and the router turns it into the reply; it never leaves the gateway.
struct ApiError
{
    int status = 400;
    QString code;
    QString message;
    std::optional<QString> details;
    std::optional<QString> hint;
    // Sent as Retry-After: the seconds after which the refused request may pass.
    std::optional<int> retryAfterSeconds = std::nullopt;

    // {"code","message","details","hint"} as PostgREST writes it.
    QByteArray restBody() const;
};

namespace ApiErrors {
ApiError badRequest(const QString& code, const QString& message, const std::optional<QString>& details = {});
ApiError unauthorized(const QString& message);
ApiError invalidJson();
} // namespace ApiErrors
