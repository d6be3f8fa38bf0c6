#pragma once

#include <httplib.h>

#include <QJsonObject>

class RouteTable;
struct Claims;
struct GatewayContext;
struct MailFunction;

// "/functions/v1/<name>": the mail functions. Each request from a signed-in
// user about an item that user can see becomes one outbox row, built from
// the database (the item, its attendees, the sender, an invitation the user
// sent) and, for an event or appointment invitation, the one address it
// goes to; a mailer drains the outbox.
class FunctionsHandler
{
public:
    explicit FunctionsHandler(GatewayContext& context);
    void registerRoutes(RouteTable& routes);

private:
    void call(const httplib::Request& request, httplib::Response& response);
    // The outbox body of a mail about an item: the item's id, what the
    // caller may read of it, and the invitee's address for an invitation.
    QJsonObject itemMail(const MailFunction& function, const Claims& claims, const QJsonObject& body);
    // The outbox body of an odyssey invitation's mail, built from the
    // invitation the caller sent, which still waits for its answer.
    QJsonObject odysseyInvitationMail(const Claims& claims, const QJsonObject& body);
    // The support mail: the caller's message, its reply address and header
    // texts checked, to the support team the server is configured with.
    QJsonObject supportMail(const QJsonObject& body) const;

    GatewayContext& m_context;
};
