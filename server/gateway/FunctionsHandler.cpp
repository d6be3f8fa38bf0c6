#include "FunctionsHandler.h"

#include "ApiError.h"
#include "EmailAddress.h"
#include "GatewayContext.h"
#include "HttpSupport.h"
#include "ItemMail.h"
#include "RoleTransaction.h"
#include "RouteTable.h"
#include "ServiceTransaction.h"
#include "SqlText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

// A mail function: the item its mail is about (none for the support mail),
// the body keys that may name that item, and whether the caller names the
// one address an invitation goes to. Mail about an event or appointment is
// composed here, from the rows, for its owner or an editor only.
struct MailFunction
{
    const char* name;
    const char* table = nullptr;
    QStringList itemKeys; // the first is the key the outbox row uses
    QString itemJson; // the item's fields as the mail needs them, from the row "i"
    bool toInvitee = false;
    const char* datedKind = nullptr; // "event" or "appointment"
    ItemMail::Purpose purpose = ItemMail::Purpose::Invitation;
    // The mail announces an odyssey invitation the caller sent, named by its
    // "invite_id" and read from the invitation row.
    bool odysseyInvitation = false;
};

namespace {

// What the mail of a dated item (event, appointment) is built from: the
// item as stored, the sender's name, its attendees with an address and, for
// an invitation ($2, the address), the token of a partner invitation that
// waits for that address and whether an attendee has it.
constexpr auto DatedItem
    = "json_build_object('title', i.title, 'location', i.location, "
      "'start_date', i.start_date, 'original_start_date', i.original_start_date, "
      "'cancellation_reason', i.cancellation_reason, 'reschedule_reason', i.reschedule_reason, "
      "'sender_name', (SELECT coalesce(nullif(btrim(p.display_name), ''), p.email) FROM public.profiles p "
      "WHERE p.id = auth.uid()), "
      "'sender_email', (SELECT p.email FROM public.profiles p WHERE p.id = auth.uid()), "
      "'invitation_token', (SELECT v.token FROM public.partner_invites v WHERE v.item_type = '%3' "
      "AND v.item_id = i.id AND v.status = 'pending' AND v.invitee_email = private.normal_address(%4::text) "
      "ORDER BY v.created_at DESC LIMIT 1), "
      "'invitee_attends', EXISTS (SELECT FROM public.%1 a WHERE a.%2 = i.id "
      "AND private.normal_address(a.email) = private.normal_address(%4::text)), "
      "'attendees', "
      "(SELECT coalesce(json_agg(json_build_object('name', a.name, 'email', a.email, "
      "'user_id', a.user_id, 'rsvp_status', a.rsvp_status) ORDER BY a.created_at), '[]') "
      "FROM public.%1 a WHERE a.%2 = i.id AND a.email IS NOT NULL))";

QString datedItem(const char* kind)
{
    const QString word = QString::fromLatin1(kind);
    return QString::fromLatin1(DatedItem).arg(
        word + QStringLiteral("_attendees"), word + QStringLiteral("_id"), word, QStringLiteral("$2"));
}

const std::vector<MailFunction>& mailFunctions()
{
    static const QStringList eventKeys { QStringLiteral("event_id"), QStringLiteral("eventId") };
    static const QStringList appointmentKeys { QStringLiteral("appointment_id"),
        QStringLiteral("appointmentId") };
    static const QString event = datedItem("event");
    static const QString appointment = datedItem("appointment");
    using ItemMail::Purpose;
    static const std::vector<MailFunction> functions {
        { "send-event-invite", "events", eventKeys, event, true, "event", Purpose::Invitation },
        { "send-event-cancellation", "events", eventKeys, event, false, "event", Purpose::Cancellation },
        { "send-event-reschedule", "events", eventKeys, event, false, "event", Purpose::Reschedule },
        { "send-appointment-invite", "appointments", appointmentKeys, appointment, true, "appointment",
            Purpose::Invitation },
        { "send-appointment-cancellation", "appointments", appointmentKeys, appointment, false, "appointment",
            Purpose::Cancellation },
        { "send-appointment-reschedule", "appointments", appointmentKeys, appointment, false, "appointment",
            Purpose::Reschedule },
        { "send-odyssey-invite", nullptr, {}, {}, false, nullptr, Purpose::Invitation, true },
        { "send-support-email", nullptr, {}, {}, false },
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

// The one item the body names. Every key that names one must name the same
// item: the item checked is then the only item the mail can be about.
QUuid itemId(const MailFunction& function, const QJsonObject& body)
{
    QUuid named;
    for (const QString& key : function.itemKeys) {
        if (!body.contains(key))
            continue;
        const QUuid id(body.value(key).toString());
        if (id.isNull())
            throw functionError(400, "BAD_REQUEST", QStringLiteral("\"%1\" is not an item id").arg(key));
        if (!named.isNull() && id != named)
            throw functionError(400, "BAD_REQUEST", QStringLiteral("The request names two different items"));
        named = id;
    }
    if (named.isNull())
        throw functionError(400, "BAD_REQUEST",
            QStringLiteral("The request does not name its %1 item").arg(QString::fromLatin1(function.table)));
    return named;
}

QString inviteeOf(const QJsonObject& body)
{
    const QString address = body.value(u"invitee_email").toString().trimmed();
    if (!EmailAddress::isPlausible(address))
        throw functionError(
            400, "BAD_REQUEST", QStringLiteral("\"invitee_email\" must be one e-mail address"));
    return address;
}

// An invitation goes only to an address the item's rows know (in the
// database's one reading of an address): one of its attendees, or the
// invitee of a partner invitation that waits.
bool isInvited(const QJsonObject& item)
{
    return !item.value(u"invitation_token").toString().isEmpty() || item.value(u"invitee_attends").toBool();
}

// An odyssey invitation's mail as the invitee reads it, from the invitation row "i",
// its item "o" and the inviter's profile "p": what was copied into the
// invitation when the item is gone, and plain defaults for what is missing.
constexpr auto InvitationMail
    = "json_build_object('invite_id', upper(i.id::text), 'odyssey_id', upper(i.item_id::text), "
      "'odyssey_title', coalesce(o.title, i.item_title), "
      "'odyssey_description', coalesce(o.description, i.item_description, ''), "
      "'inviter_name', coalesce(p.display_name, 'Someone'), 'inviter_email', coalesce(p.email, ''), "
      "'invitee_email', i.invitee_email, 'role', i.role, 'expires_at', i.expires_at)";

QUuid inviteIdOf(const QJsonObject& body)
{
    const QUuid id(body.value(u"invite_id").toString());
    if (id.isNull())
        throw functionError(400, "BAD_REQUEST", QStringLiteral("\"invite_id\" must name an invitation"));
    return id;
}

// A text that goes into a mail header: one line, or absent.
QString headerText(const QJsonObject& body, const char* key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString() || value.toString().contains(u'\r') || value.toString().contains(u'\n'))
        throw functionError(
            400, "BAD_REQUEST", QStringLiteral("\"%1\" must be one line of text").arg(QLatin1String(key)));
    return value.toString();
}

} // namespace

FunctionsHandler::FunctionsHandler(GatewayContext& context)
    : m_context(context)
{ }

void FunctionsHandler::registerRoutes(RouteTable& routes)
{
    routes.add("POST", R"(/functions/v1/([^/]+))", ErrorShape::Functions,
        [this](const httplib::Request& request, httplib::Response& response) { call(request, response); });
}

QJsonObject FunctionsHandler::itemMail(
    const MailFunction& function, const Claims& claims, const QJsonObject& body)
{
    const QUuid id = itemId(function, body);
    // Checked once the caller's rights are: whose item it is comes first.
    const QString named = body.value(u"invitee_email").toString().trimmed();
    // Read as the caller: an item the caller cannot see is not theirs to mail
    // about, and mail about an event or appointment is its owner's or an
    // editor's to send.
    SqlParams params;
    QString sql = QStringLiteral("SELECT %1 FROM %2 i WHERE i.id = %3::uuid")
                      .arg(function.itemJson, SqlText::publicRelation(QString::fromLatin1(function.table)),
                          params.add(id.toString(QUuid::WithoutBraces).toUtf8()));
    if (function.datedKind) {
        params.add(function.toInvitee ? std::optional<QByteArray>(named.toUtf8()) : std::nullopt);
        sql += QStringLiteral(" AND i.id IN (SELECT private.writable_ids(%1))")
                   .arg(params.add(QByteArray(function.datedKind)));
    }
    auto connection = m_context.userPool.acquire(claims.subject);
    const PgResult item = RoleTransaction::run(*connection, claims, sql, params);
    if (item.rows() == 0)
        throw functionError(403, "FORBIDDEN", QStringLiteral("The caller may not act on this item"));
    const QJsonObject read = QJsonDocument::fromJson(item.bytes(0, 0)).object();
    QJsonObject mail { { function.itemKeys.first(), id.toString(QUuid::WithoutBraces) },
        { QStringLiteral("item"), read } };
    const QString invitee = function.toInvitee ? inviteeOf(body) : QString();
    if (function.toInvitee)
        mail.insert(QStringLiteral("invitee_email"), invitee);
    if (!function.datedKind)
        return mail;
    if (function.toInvitee && !isInvited(read))
        throw functionError(403, "FORBIDDEN",
            QStringLiteral("\"invitee_email\" is neither an attendee nor invited to this item"));
    const ItemMail::Composed composed = ItemMail::compose(function.purpose,
        QString::fromLatin1(function.datedKind), read, read.value(u"sender_email").toString(), invitee);
    mail.insert(QStringLiteral("recipients"), QJsonArray::fromStringList(composed.recipients));
    mail.insert(QStringLiteral("subject"), composed.subject);
    mail.insert(QStringLiteral("text"), composed.text);
    mail.insert(QStringLiteral("html"), composed.html);
    return mail;
}

QJsonObject FunctionsHandler::odysseyInvitationMail(const Claims& claims, const QJsonObject& body)
{
    const QUuid inviteId = inviteIdOf(body);
    // Read as the caller, and only an invitation the caller sent that still
    // waits: nobody mails someone else's invitation, or one answered already.
    SqlParams params;
    const QString sql = QStringLiteral("SELECT %1 FROM public.partner_invites i "
                                       "LEFT JOIN public.odysseys o ON o.id = i.item_id "
                                       "LEFT JOIN public.profiles p ON p.id = i.inviter_user_id "
                                       "WHERE i.id = %2::uuid AND i.item_type = 'odyssey' "
                                       "AND i.inviter_user_id = auth.uid() AND i.status = 'pending'")
                            .arg(QString::fromLatin1(InvitationMail),
                                params.add(inviteId.toString(QUuid::WithoutBraces).toUtf8()));
    auto connection = m_context.userPool.acquire(claims.subject);
    const PgResult invitation = RoleTransaction::run(*connection, claims, sql, params);
    if (invitation.rows() == 0)
        throw functionError(
            403, "FORBIDDEN", QStringLiteral("The caller has sent no such invitation that still waits"));
    QJsonObject mail = QJsonDocument::fromJson(invitation.bytes(0, 0)).object();
    // Someone invited by account: the invitation keeps no address the inviter
    // could read, so the mail's recipient is read here, for the outbox alone.
    if (mail.value(u"invitee_email").isNull()) {
        SqlParams invitee;
        const QString address
            = QStringLiteral("SELECT u.email FROM public.partner_invites i "
                             "JOIN auth.users u ON u.id = i.invitee_user_id WHERE i.id = %1::uuid")
                  .arg(invitee.add(inviteId.toString(QUuid::WithoutBraces).toUtf8()));
        auto service = m_context.servicePool.acquire();
        const PgResult found = ServiceTransaction::run(*service, address, invitee);
        if (found.rows() == 1 && !found.isNull(0, 0))
            mail.insert(QStringLiteral("invitee_email"), found.text(0, 0));
    }
    // A body that also names the odyssey must name the invitation's own.
    if (body.contains(u"odyssey_id")
        && QUuid(body.value(u"odyssey_id").toString()) != QUuid(mail.value(u"odyssey_id").toString()))
        throw functionError(
            400, "BAD_REQUEST", QStringLiteral("The request names another item than its invitation"));
    return mail;
}

// The support mail is built from the form's own fields alone, each a text:
// whatever else a body brings (recipients, a ready-made HTML part, copies to
// others) never reaches the outbox, where the mailer would take it for its own.
QJsonObject FunctionsHandler::supportMail(const QJsonObject& body) const
{
    QJsonObject mail;
    for (const char* key : { "subject", "category", "userEmail", "appVersion", "buildNumber", "platform" }) {
        const QString text = headerText(body, key);
        if (body.contains(QLatin1String(key)))
            mail.insert(QLatin1String(key), text);
    }
    const QString replyAddress = mail.value(u"userEmail").toString();
    if (!replyAddress.isEmpty() && !EmailAddress::isPlausible(replyAddress))
        throw functionError(400, "BAD_REQUEST", QStringLiteral("\"userEmail\" must be one e-mail address"));
    const QJsonValue description = body.value(u"description");
    if (!description.isUndefined() && !description.isNull() && !description.isString())
        throw functionError(400, "BAD_REQUEST", QStringLiteral("\"description\" must be text"));
    if (description.isString())
        mail.insert(QStringLiteral("description"), description);
    mail.insert(QStringLiteral("recipients"), QJsonArray::fromStringList(m_context.config.supportRecipients));
    return mail;
}

void FunctionsHandler::call(const httplib::Request& request, httplib::Response& response)
{
    const MailFunction& function = functionNamed(request.matches[1]);
    // The shipped public key is in every copy of the program: it may not send mail.
    const auto claims = HttpSupport::claims(request, m_context.config.jwtSecret);
    if (!claims || !m_context.sessionIsLive(*claims))
        throw functionError(401, "UNAUTHORIZED", QStringLiteral("Invalid JWT"));
    if (!claims->isUser())
        throw functionError(401, "UNAUTHORIZED", QStringLiteral("A signed-in user's token is required"));
    QJsonParseError parseError;
    const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &parseError);
    if (parseError.error != QJsonParseError::NoError || !body.isObject())
        throw functionError(400, "BAD_REQUEST", QStringLiteral("The body must be a JSON object"));

    // Mail about an item carries what the server read and checked, never the
    // request's own text; the support mail goes to the support team only, so
    // its text is the message itself.
    const QJsonObject mail = function.odysseyInvitation ? odysseyInvitationMail(*claims, body.object())
        : function.table                                ? itemMail(function, *claims, body.object())
                                                        : supportMail(body.object());
    SqlParams params;
    const QString sql = QStringLiteral(
        "INSERT INTO veyrune_meta.functions_outbox (function_name, sender_id, sender_email, body) "
        "SELECT %1, u.id, u.email, %2::jsonb FROM auth.users u WHERE u.id = %3::uuid RETURNING id")
                            .arg(params.add(QByteArray(function.name)),
                                params.add(QJsonDocument(mail).toJson(QJsonDocument::Compact)),
                                params.add(claims->subject.toUtf8()));
    auto connection = m_context.servicePool.acquire();
    ServiceTransaction transaction(*connection);
    SqlParams client;
    transaction.exec(QStringLiteral("SELECT set_config('veyrune.client_address', %1, true), "
                                    "set_config('veyrune.client_signed_in', 'on', true)")
                         .arg(client.add(claims->clientAddress.toUtf8())),
        client);
    const PgResult queued = transaction.exec(sql, params);
    transaction.commit();
    if (queued.rows() == 0)
        throw functionError(401, "UNAUTHORIZED", QStringLiteral("The token's user does not exist"));
    const QJsonObject reply { { QStringLiteral("success"), true },
        { QStringLiteral("id"), queued.text(0, 0).toDouble() } };
    HttpSupport::replyJson(response, 200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
}
