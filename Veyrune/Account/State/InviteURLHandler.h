#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class BackendClient;
class AppNotices;
class ToastPresenter;
class UserDefaults;

// The signed-in session's answers to sharing invitations: the invitation
// links the program is asked to open ("veyrune:/goal-invite/<token>?action=
// accept"), and the invitations that waited for the user's account, answered
// after every sign-in. It tells the user how it went in the toast panel and
// announces each acceptance to the app; the sync that follows
// brings the shared item in. It keeps no state and writes no model.
class InviteURLHandler
{
public:
    // One kind of invitation: the link's first path component, the backend
    // functions that answer it and what the toast says.
    struct Kind
    {
        QString text;
        QString acceptFunction;
        QString declineFunction;
        QString acceptedTitle;
        QString acceptedMessage;
        QString declinedTitle;
    };

    // A link's parts, percent-decoded; the action is passed on unchecked.
    struct Link
    {
        QString kind;
        QString token;
        QString action;
    };

    static constexpr double ToastSeconds = 4.0;
    // The address the last invitation asked the user to sign in with.
    static inline const QString PendingInviteEmailKey = QStringLiteral("pendingInviteEmail");

    static const QList<Kind>& kinds();
    // The kind, token and action of an invitation link, or none for a link
    // that is not one. The host is not read: the kind and the token are the
    // first two path components; only the first "action" query item counts.
    static std::optional<Link> parse(const QUrl& url);

    InviteURLHandler(
        BackendClient& backend, UserDefaults& defaults, AppNotices& notifications, ToastPresenter& toasts);

    // Answers the invitation a link carries; other links are ignored without a word.
    QCoro::Task<void> handleURL(QUrl url);
    // Accepts the invitations that waited for the signed-in user's account.
    QCoro::Task<void> processPendingInvites();

private:
    QCoro::Task<void> answer(Kind kind, QString token, QString action);
    QCoro::Task<void> accept(Kind kind, QString token);
    QCoro::Task<void> decline(Kind kind, QString token);
    void toast(const QString& title, const QString& message);

    BackendClient& m_backend;
    UserDefaults& m_defaults;
    AppNotices& m_notifications;
    ToastPresenter& m_toasts;
};
