// The pages a mailed link answers the browser with: a sign-up's or a
// connection address's confirmation, and the password form of a sign-up
// that more than one person asked for.
#include "AuthHandler.h"

#include "AuthSupport.h"
#include "GatewayContext.h"
#include "HttpSupport.h"
#include "PgTypes.h"
#include "ServiceTransaction.h"

#include <map>

using namespace AuthSupport;

namespace {

// The text (already HTML) of a page a mailed link answers the browser with.
void replyPage(httplib::Response& response, int status, const QString& html)
{
    response.status = status;
    response.set_content(
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Veyrune</title>"
                       "</head><body>%1</body></html>")
            .arg(html)
            .toStdString(),
        "text/html; charset=utf-8");
}

// The page of a link whose sign-ups disagreed: its reader sets the password.
QString choosePasswordForm(const QByteArray& token, const QString& problem)
{
    return QStringLiteral(
        "<p>More than one sign-up asked for this address. Choose the password of your "
        "account to confirm it.</p>%1"
        "<form method=\"post\" action=\"verify\"><input type=\"hidden\" name=\"type\" "
        "value=\"signup\"><input type=\"hidden\" name=\"token\" value=\"%2\">"
        "<label>Password <input type=\"password\" name=\"password\" "
        "autocomplete=\"new-password\"></label><button type=\"submit\">Confirm</button></form>")
        .arg(problem.isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(problem),
            QString::fromLatin1(token).toHtmlEscaped());
}

} // namespace

void AuthHandler::verify(const httplib::Request& request, httplib::Response& response)
{
    const std::string type = request.get_param_value("type");
    const QByteArray token = QByteArray::fromStdString(request.get_param_value("token"));
    if (type == "signup" && isContested(token)) {
        replyPage(response, 200, choosePasswordForm(token, {}));
        return;
    }
    confirmLink(type, token, std::nullopt, response);
}

void AuthHandler::verifyWithPassword(const httplib::Request& request, httplib::Response& response)
{
    std::map<std::string, std::string> form;
    for (auto& [key, value] : HttpSupport::queryParameters('?' + request.body))
        form.emplace(std::move(key), std::move(value));
    const QByteArray token = QByteArray::fromStdString(form["token"]);
    const QString password = QString::fromStdString(form["password"]);
    if (!isStrongEnough(password)) {
        replyPage(response, 422, choosePasswordForm(token, QStringLiteral("The password is too short.")));
        return;
    }
    confirmLink(form["type"], token, password, response);
}

// Whether sign-ups of the link's address disagreed on the password, so that
// the reader of the mail chooses it.
bool AuthHandler::isContested(const QByteArray& token)
{
    SqlParams params;
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT FROM auth.confirmations WHERE token_hash = %1 "
                                       "AND kind = 'signup' AND contested AND expires_at > now())::text")
                            .arg(params.add(digest(token)));
    auto connection = m_context.servicePool.acquire();
    return ServiceTransaction::run(*connection, sql, params).text(0, 0) == u"true";
}

void AuthHandler::confirmLink(const std::string& type, const QByteArray& token,
    const std::optional<QString>& chosenPassword, httplib::Response& response)
{
    SqlParams params;
    const QString tokenParam = params.add(digest(token));
    const QString chosen
        = params.add(chosenPassword ? std::optional(chosenPassword->toUtf8()) : std::nullopt, PgType::Text);
    // The link is spent by its use, and only a live one confirms anything;
    // a contested one only with the password its reader chose.
    const QString spent
        = QStringLiteral("DELETE FROM auth.confirmations WHERE token_hash = %1 AND kind = %2 AND (NOT "
                         "contested OR %3 IS NOT NULL) "
                         "RETURNING user_id, email, password_hash, expires_at > now() AS live")
              .arg(tokenParam, params.add(QByteArray::fromStdString(type)), chosen);
    QString sql;
    QString done;
    if (type == "signup") {
        sql = QStringLiteral(
            "WITH c AS (%1) UPDATE auth.users u SET email_confirmed_at = now(), "
            "encrypted_password = coalesce(auth.hash_password(%2), c.password_hash), updated_at = now() FROM "
            "c "
            "WHERE u.id = c.user_id AND c.live AND u.email_confirmed_at IS NULL RETURNING u.id")
                  .arg(spent, chosen);
        done = QStringLiteral("Your address is confirmed. You can sign in to Veyrune now.");
    } else if (type == "connection_email" && !chosenPassword) {
        sql = QStringLiteral(
            "WITH c AS (%1) UPDATE public.user_connection_emails e SET confirmed_at = now() "
            "FROM c WHERE e.user_id = c.user_id AND e.email = c.email AND c.live RETURNING e.id")
                  .arg(spent);
        done = QStringLiteral("Your address is confirmed. People can now find you in Veyrune under it.");
    } else {
        throw authError(400, "validation_failed", QStringLiteral("Unsupported verification type"));
    }
    auto connection = m_context.servicePool.acquire();
    const PgResult confirmed = ServiceTransaction::run(*connection, sql, params);
    const bool ok = confirmed.rows() > 0;
    replyPage(response, ok ? 200 : 403, ok ? done : QStringLiteral("This link is invalid or has expired."));
}
