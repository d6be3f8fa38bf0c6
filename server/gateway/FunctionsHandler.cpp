#include "FunctionsHandler.h"

#include "ApiError.h"
#include "GatewayContext.h"
#include "HttpSupport.h"
#include "RoleTransaction.h"
#include "ServiceTransaction.h"
#include "SqlText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

namespace {

// The table of the item a function's mail is about and the body keys that
// may name it; no table for mail about no item.
struct MailFunction
{
    const char* name;
    const char* table;
    QStringList itemKeys;
};

const std::vector<MailFunction>& mailFunctions()
{
    static const QStringList eventKeys { QStringLiteral("event_id"), QStringLiteral("eventId") };
    static const QStringList appointmentKeys { QStringLiteral("appointment_id"),
        QStringLiteral("appointmentId") };
    static const QStringList odysseyKeys { QStringLiteral("odyssey_id"), QStringLiteral("odysseyId") };
    static const std::vector<MailFunction> functions {
        { "send-event-invite", "events", eventKeys },
        { "send-event-cancellation", "events", eventKeys },
        { "send-event-reschedule", "events", eventKeys },
        { "send-appointment-invite", "appointments", appointmentKeys },
        { "send-appointment-cancellation", "appointments", appointmentKeys },
        { "send-appointment-reschedule", "appointments", appointmentKeys },
        { "send-odyssey-invite", "odysseys", odysseyKeys },
        { "send-support-email", nullptr, {} },
    };
    return functions;
}

ApiError functionError(int status, const char* code, const QString& message)
{
    return ApiError { status, QString::fromLatin1(code), message, {}, {} };
}

const MailFunction& functionNamed(const std::string& name)
{
    for (const MailFunction& function : mailFunctions()) {
        if (name == function.name)
            return function;
    }
    throw functionError(404, "NOT_FOUND", QStringLiteral("Requested function was not found"));
}

QUuid itemId(const MailFunction& function, const QJsonObject& body)
{
    for (const QString& key : function.itemKeys) {
        const QUuid id(body.value(key).toString());
        if (!id.isNull())
            return id;
    }
    throw functionError(400, "BAD_REQUEST",
        QStringLiteral("The request does not name its %1 item").arg(QString::fromLatin1(function.table)));
}

} // namespace

FunctionsHandler::FunctionsHandler(GatewayContext& context)
    : m_context(context)
{ }

void FunctionsHandler::registerRoutes(httplib::Server& server)
{
    server.Post(
        R"(/functions/v1/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
            HttpSupport::guarded(request, response, ErrorShape::Functions, [&] { call(request, response); });
        });
}

void FunctionsHandler::call(const httplib::Request& request, httplib::Response& response)
{
    const MailFunction& function = functionNamed(request.matches[1]);
    // The shipped public key is in every copy of the program: it may not send mail.
    const auto claims = HttpSupport::claims(request, m_context.config.jwtSecret);
    if (!claims)
        throw functionError(401, "UNAUTHORIZED", QStringLiteral("Invalid JWT"));
    if (!claims->isUser())
        throw functionError(401, "UNAUTHORIZED", QStringLiteral("A signed-in user's token is required"));
    QJsonParseError parseError;
    const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &parseError);
    if (parseError.error != QJsonParseError::NoError || !body.isObject())
        throw functionError(400, "BAD_REQUEST", QStringLiteral("The body must be a JSON object"));

    if (function.table) {
        // Visible to the caller under row-level security, or not theirs to mail about.
        SqlParams params;
        const QString sql
            = QStringLiteral("SELECT 1 FROM %1 WHERE id = %2::uuid")
                  .arg(SqlText::publicRelation(QString::fromLatin1(function.table)),
                      params.add(itemId(function, body.object()).toString(QUuid::WithoutBraces).toUtf8()));
        auto connection = m_context.userPool.acquire();
        if (RoleTransaction::run(*connection, claims.value(), sql, params).rows() == 0)
            throw functionError(403, "FORBIDDEN", QStringLiteral("The caller may not act on this item"));
    }

    SqlParams params;
    const QString sql
        = QStringLiteral(
            "INSERT INTO veyrune_meta.functions_outbox (function_name, sender_id, sender_email, body) "
            "SELECT %1, u.id, u.email, %2::jsonb FROM auth.users u WHERE u.id = %3::uuid RETURNING id")
              .arg(params.add(QByteArray(function.name)), params.add(QByteArray::fromStdString(request.body)),
                  params.add(claims->subject.toUtf8()));
    auto connection = m_context.servicePool.acquire();
    const PgResult queued = ServiceTransaction::run(*connection, sql, params);
    if (queued.rows() == 0)
        throw functionError(401, "UNAUTHORIZED", QStringLiteral("The token's user does not exist"));
    const QJsonObject reply { { QStringLiteral("success"), true },
        { QStringLiteral("id"), queued.text(0, 0).toDouble() } };
    HttpSupport::replyJson(response, 200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
}
