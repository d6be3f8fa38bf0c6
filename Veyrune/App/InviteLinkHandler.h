#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>

// The invitation links of one sign-in, as the root gate hands them on. The
// account screens provide it; the gate makes one when a sign-in starts and
// drops it at sign-out.
class InviteLinkHandler
{
public:
    virtual ~InviteLinkHandler() = default;

    // Accepts or declines the invitation the link carries and tells the user
    // how it went; ignores links it does not know. Never fails to its caller.
    virtual QCoro::Task<void> handleURL(QUrl url) = 0;
    // Answers the invitations that waited for this user to sign in.
    virtual QCoro::Task<void> processPendingInvites() = 0;
};
