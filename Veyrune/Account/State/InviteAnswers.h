#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// What the backend answers an invitation link's acceptance: {"success",
// "message"?, "error"?, "needs_signup"?, "invitee_email"?}. A body without a
// Boolean "success", or with an optional key of another type, does not
// decode; null and missing keys are absent.
struct InviteResponse
{
    bool success = false;
    std::optional<QString> message;
    std::optional<QString> error;
    std::optional<bool> needsSignup;
    std::optional<QString> inviteeEmail;

    static std::optional<InviteResponse> fromJson(const QJsonValue& body);
};

// What the backend answers the processing of invitations that waited for the
// account: {"success", "processed_count"?, "error"?}.
struct ProcessResult
{
    bool success = false;
    std::optional<qint64> processedCount;
    std::optional<QString> error;

    static std::optional<ProcessResult> fromJson(const QJsonValue& body);
};
