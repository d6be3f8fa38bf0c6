#pragma once

#include "Veyrune/Account/State/InviteURLHandler.h"
#include "Veyrune/App/InviteLinkHandler.h"

// The account screens' invitation links, as the root gate hands them on.
class AccountInviteLinks final : public InviteLinkHandler
{
public:
    AccountInviteLinks(
        BackendClient& backend, UserDefaults& defaults, AppNotices& notifications, ToastPresenter& toasts)
        : m_handler(backend, defaults, notifications, toasts)
    { }

    QCoro::Task<void> handleURL(QUrl url) override { return m_handler.handleURL(std::move(url)); }
    QCoro::Task<void> processPendingInvites() override { return m_handler.processPendingInvites(); }

private:
    InviteURLHandler m_handler;
};
