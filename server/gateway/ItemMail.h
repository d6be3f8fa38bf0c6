#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// What a mail about an event or appointment says, built from the rows the
// server read after its rights check, never from the request's text: who it
// goes to, a one-line subject, and the body as plain text and as HTML, with
// every value a user wrote (titles, places, reasons, names) escaped there.
namespace ItemMail {

enum class Purpose { Invitation, Cancellation, Reschedule };

struct Composed
{
    QStringList recipients;
    QString subject;
    QString text;
    QString html;
};

// `kind` is "event" or "appointment"; `item` holds "title", "location",
// "start_date", "original_start_date", "cancellation_reason",
// "reschedule_reason", "sender_name", "attendees" (objects with "email") and,
// for an invitation, "invitation_token" when a partner invitation waits for
// the address. An invitation goes to `invitee`; a notice to every attendee
// with an address except the sender.
Composed compose(Purpose purpose, const QString& kind, const QJsonObject& item, const QString& senderEmail,
    const QString& invitee);

} // namespace ItemMail
