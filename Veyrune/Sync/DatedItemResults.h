#pragma once

#include <QUuid>

// Whether the e-mail that goes with a change reached the server's outbox.
// The change itself is saved either way; a screen says "Saved, mail not
// sent" rather than calling it a success or a failure.
enum class MailDelivery { Sent, NotSent };

// What the direct calls of events and appointments answer beside success.

// A partner invitation made, and whether its e-mail went out.
struct PartnerInviteSent
{
    QUuid inviteId;
    MailDelivery mail = MailDelivery::NotSent;
};

// What one invitation run over an item's attendees did: how many it invited
// (in the app, or by e-mail for those without an account) and how many it
// could not. Attendees without an address are not counted.
struct AttendeeInvitations
{
    int invited = 0;
    int failed = 0;
};
