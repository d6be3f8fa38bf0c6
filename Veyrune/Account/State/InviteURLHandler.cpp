#include "InviteURLHandler.h"

#include "InviteAnswers.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/ToastPresenter.h"

#include <QUrlQuery>

namespace {

const QString ErrorTitle = QStringLiteral("Error");
const QString FailedToProcess = QStringLiteral("Failed to process invitation");
const QString FailedToAccept = QStringLiteral("Failed to accept invitation");
const QString YourEmail = QStringLiteral("your email");

QJsonObject tokenParams(const QString& token)
{
    return QJsonObject { { QStringLiteral("p_token"), token } };
}

InviteURLHandler::Kind kind(const char* text, const char* item, const char* title, const char* message)
{
    const QString name = QString::fromLatin1(item);
    return InviteURLHandler::Kind {
        QString::fromLatin1(text),
        QStringLiteral("accept_%1_partner_invite").arg(name),
        QStringLiteral("decline_%1_partner_invite").arg(name),
        QStringLiteral("%1 Accepted").arg(QLatin1String(title)),
        QString::fromLatin1(message),
        QStringLiteral("%1 Declined").arg(QLatin1String(title)),
    };
}

} // namespace

const QList<InviteURLHandler::Kind>& InviteURLHandler::kinds()
{
    static const QList<Kind> table {
        kind("event-invite", "event", "Event", "The event has been added to your calendar"),
        kind("appointment-invite", "appointment", "Appointment",
            "The appointment has been added to your calendar"),
        kind("goal-invite", "goal", "Goal", "The shared goal has been added"),
        kind("odyssey-invite", "odyssey", "Odyssey", "The shared odyssey has been added"),
        kind("task-invite", "task", "Task", "The shared task has been added"),
        kind("habit-invite", "habit", "Habit", "The shared habit has been added"),
    };
    return table;
}

std::optional<InviteURLHandler::Link> InviteURLHandler::parse(const QUrl& url)
{
    // QUrl keeps schemes in lower case (they are case-insensitive), so only
    // the kind and the action are told apart by case.
    if (url.scheme() != u"veyrune")
        return std::nullopt;
    // Split before decoding: a token may hold an encoded "/".
    QStringList components;
    for (const QString& encoded : url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts))
        components.append(QUrl::fromPercentEncoding(encoded.toUtf8()));
    if (components.size() < 2)
        return std::nullopt;
    const QUrlQuery query(url);
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (name != u"action")
            continue;
        if (value.isEmpty())
            return std::nullopt;
        return Link { components[0], components[1], value };
    }
    return std::nullopt;
}

InviteURLHandler::InviteURLHandler(
    BackendClient& backend, UserDefaults& defaults, AppNotices& notifications, ToastPresenter& toasts)
    : m_backend(backend)
    , m_defaults(defaults)
    , m_notifications(notifications)
    , m_toasts(toasts)
{ }

QCoro::Task<void> InviteURLHandler::handleURL(QUrl url)
{
    const std::optional<Link> link = parse(url);
    if (!link)
        co_return;
    for (const Kind& each : kinds()) {
        if (each.text == link->kind) {
            co_await answer(each, link->token, link->action);
            co_return;
        }
    }
}

QCoro::Task<void> InviteURLHandler::answer(Kind kind, QString token, QString action)
{
    if (action == u"accept")
        co_await accept(std::move(kind), std::move(token));
    else if (action == u"decline")
        co_await decline(std::move(kind), std::move(token));
}

QCoro::Task<void> InviteURLHandler::accept(Kind kind, QString token)
{
    const BackendResult<QJsonValue> reply = co_await m_backend.rpc(kind.acceptFunction, tokenParams(token));
    const std::optional<InviteResponse> response = reply ? InviteResponse::fromJson(*reply) : std::nullopt;
    if (!response) {
        toast(ErrorTitle, FailedToProcess);
        co_return;
    }
    if (!response->success) {
        toast(ErrorTitle, response->error.value_or(FailedToAccept));
        co_return;
    }
    if (response->needsSignup.value_or(false)) {
        toast(QStringLiteral("Sign Up Required"),
            QStringLiteral("Please sign in with %1 to accept this invitation")
                .arg(response->inviteeEmail.value_or(YourEmail)));
        if (response->inviteeEmail)
            m_defaults.set(PendingInviteEmailKey, *response->inviteeEmail);
        else
            m_defaults.remove(PendingInviteEmailKey);
        co_return;
    }
    Q_EMIT m_notifications.invitationAccepted();
    toast(kind.acceptedTitle, response->message.value_or(kind.acceptedMessage));
}

QCoro::Task<void> InviteURLHandler::decline(Kind kind, QString token)
{
    const BackendResult<QJsonValue> reply = co_await m_backend.rpc(kind.declineFunction, tokenParams(token));
    if (!reply) {
        toast(ErrorTitle, FailedToProcess);
        co_return;
    }
    toast(kind.declinedTitle, QStringLiteral("You have declined this invitation"));
}

QCoro::Task<void> InviteURLHandler::processPendingInvites()
{
    const std::optional<User> user = m_backend.auth().currentUser();
    if (!user)
        co_return;
    // Built outside the co_await: GCC 12 cannot compile a braced temporary there.
    const QJsonObject params { { QStringLiteral("p_user_id"), uuidText(user->id) } };
    const BackendResult<QJsonValue> reply
        = co_await m_backend.rpc(QStringLiteral("process_pending_invites_for_user"), params);
    const std::optional<ProcessResult> result = reply ? ProcessResult::fromJson(*reply) : std::nullopt;
    if (result && result->success && result->processedCount.value_or(0) >= 1) {
        Q_EMIT m_notifications.invitationAccepted();
        toast(QStringLiteral("Invitations Accepted"),
            QStringLiteral("%1 shared item(s) have been added to your account").arg(*result->processedCount));
    }
    m_defaults.remove(PendingInviteEmailKey);
}

void InviteURLHandler::toast(const QString& title, const QString& message)
{
    Toast toast;
    toast.title = title;
    toast.message = message;
    toast.durationSeconds = ToastSeconds;
    m_toasts.show(toast);
}
