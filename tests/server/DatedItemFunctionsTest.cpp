// The functions of events and appointments: partner invitations by their
// owner, attendee invitations and their answers, who writes an attendee row,
// cancellation and rescheduling, and the mail the server composes for them.
#include "SharingSupport.h"

#include <QUuid>

namespace {

class DatedItemFunctionsTest : public SharingTest
{
protected:
    static std::vector<const ItemKind*> kinds() { return { &itemKinds()[3], &itemKinds()[4] }; }

    static QString fn(const char* pattern, const ItemKind& kind)
    {
        return QString::fromLatin1(pattern).arg(QLatin1String(kind.name));
    }
    static QString idParam(const ItemKind& kind)
    {
        return QStringLiteral("p_%1_id").arg(QLatin1String(kind.name));
    }
    static QString attendees(const ItemKind& kind)
    {
        return QStringLiteral("%1_attendees").arg(QLatin1String(kind.name));
    }

    // An attendee row the owner writes; its id.
    static QString addAttendee(const ItemKind& kind, const QString& item, const TestUser* person,
        const QString& email, const QString& rsvp = QStringLiteral("pending"))
    {
        QJsonObject row { { "id", newUuid() }, { kind.itemColumn, item }, { "name", "Guest" },
            { "email", email }, { "rsvp_status", rsvp } };
        if (person)
            row.insert("user_id", person->id);
        const HttpReply reply = sharing->upsert(owner, attendees(kind), row);
        EXPECT_EQ(reply.status, 201) << reply.body.constData();
        return row.value(u"id").toString();
    }

    static QString rsvpOf(const ItemKind& kind, const QString& attendee)
    {
        return sharing->superuserText(QStringLiteral("SELECT rsvp_status FROM public.%1 WHERE id = '%2'")
                                          .arg(attendees(kind), attendee));
    }

    static QJsonObject outbox(const char* function, const TestUser& sender)
    {
        const QString body = sharing->superuserText(
            QStringLiteral("SELECT body::text FROM veyrune_meta.functions_outbox WHERE function_name = '%1' "
                           "AND sender_id = '%2' ORDER BY id DESC LIMIT 1")
                .arg(QLatin1String(function), sender.id));
        return QJsonDocument::fromJson(body.toUtf8()).object();
    }

    static HttpReply mail(const TestUser& user, const QString& function, const QJsonObject& body)
    {
        return http->send("POST", "/functions/v1/" + function.toStdString(), http->as(user),
            QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
};

QUuid answeredUuid(const HttpReply& reply)
{
    return QUuid(QJsonDocument::fromJson("[" + reply.body + "]").array().first().toString());
}

TEST_F(DatedItemFunctionsTest, OnlyTheOwnerInvitesPartnersWithARoleTheClientsOffer)
{
    for (const ItemKind* kind : kinds()) {
        SCOPED_TRACE(kind->name);
        const QString item = sharing->createItem(owner, *kind, QStringLiteral("Board meeting"));
        sharing->link(*kind, item, partner, QStringLiteral("editor"));
        const QString create = fn("create_%1_partner_invite", *kind);
        const QJsonObject good { { idParam(*kind), item }, { "p_invitee_email", " Friend@Example.TEST " },
            { "p_role", "contributor" }, { "p_expires_in_days", "14" } };

        const HttpReply created = sharing->rpc(owner, create, good);
        ASSERT_EQ(created.status, 200) << created.body.constData();
        const QUuid invite = answeredUuid(created);
        ASSERT_FALSE(invite.isNull());
        EXPECT_EQ(sharing->superuserText(
                      QStringLiteral("SELECT invitee_email || ' ' || role || ' ' || "
                                     "(expires_at - created_at > interval '13 days 23 hours')::text "
                                     "FROM public.partner_invites WHERE id = '%1'")
                          .arg(invite.toString(QUuid::WithoutBraces))),
            u"friend@example.test contributor true");
        EXPECT_EQ(answeredUuid(sharing->rpc(owner, create, good)), invite) << "inviting again renews it";

        // The inviter reads it back by its id; nobody else does.
        const std::string byId = "invite_id=eq." + invite.toString(QUuid::WithoutBraces).toStdString();
        const QString view = fn("v_pending_%1_partner_invites", *kind);
        EXPECT_EQ(sharing->get(owner, view, byId).rows().size(), 1);
        EXPECT_EQ(sharing->get(stranger, view, byId).rows().size(), 0);

        struct Refusal
        {
            const char* name;
            const TestUser* caller;
            QJsonObject arguments;
            int status;
        };
        QJsonObject badRole = good;
        badRole.insert("p_role", "owner");
        QJsonObject badAddress = good;
        badAddress.insert("p_invitee_email", "a@b.test, c@d.test");
        QJsonObject tooLong = good;
        tooLong.insert("p_expires_in_days", "400");
        QJsonObject self = good;
        self.insert("p_invitee_email", owner.email);
        const Refusal refusals[] = {
            { "an editor", &partner, good, 403 },
            { "a stranger", &stranger, good, 403 },
            { "an unknown role", &owner, badRole, 400 },
            { "two addresses", &owner, badAddress, 400 },
            { "a year of validity", &owner, tooLong, 400 },
            { "the owner's own address", &owner, self, 400 },
        };
        for (const Refusal& r : refusals)
            EXPECT_EQ(sharing->rpc(*r.caller, create, r.arguments).status, r.status) << r.name;
    }
}

TEST_F(DatedItemFunctionsTest, AnAttendeeWithAnAccountIsInvitedAndItsAnswerOpensTheItem)
{
    for (const ItemKind* kind : kinds()) {
        SCOPED_TRACE(kind->name);
        const QString item = sharing->createItem(owner, *kind, QStringLiteral("Launch"));
        const QString row = addAttendee(*kind, item, &partner, partner.email);
        const QJsonObject arguments { { idParam(*kind), item }, { "p_invitee_user_id", partner.id },
            { "p_invitee_email", partner.email } };

        EXPECT_EQ(sharing->rpc(stranger, fn("send_%1_attendee_invitation", *kind), arguments).status, 403);
        QJsonObject notListed = arguments;
        notListed.insert("p_invitee_user_id", stranger.id);
        EXPECT_EQ(sharing->rpc(owner, fn("send_%1_attendee_invitation", *kind), notListed).status, 400)
            << "only people on the attendee list are invited";
        const HttpReply sent = sharing->rpc(owner, fn("send_%1_attendee_invitation", *kind), arguments);
        ASSERT_EQ(sent.status, 200) << sent.body.constData();
        const QJsonObject byId { { "p_invite_id", answeredUuid(sent).toString(QUuid::WithoutBraces) } };

        const QString view = fn("v_pending_%1_attendee_invitations", *kind);
        EXPECT_EQ(sharing->get(partner, view, "").rows().size(), 1);
        EXPECT_EQ(sharing->get(stranger, view, "").rows().size(), 0);
        EXPECT_EQ(sharing->visible(partner, kind->table, "id", item), 0)
            << "an invitation alone opens nothing";

        EXPECT_EQ(sharing->rpc(stranger, fn("accept_%1_attendee_invitation", *kind), byId).status, 403);
        const HttpReply accepted = sharing->rpc(partner, fn("accept_%1_attendee_invitation", *kind), byId);
        ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
        EXPECT_EQ(answeredUuid(accepted), QUuid(item));
        EXPECT_EQ(rsvpOf(*kind, row), u"attending");
        EXPECT_EQ(sharing->visible(partner, kind->table, "id", item), 1);
        EXPECT_EQ(sharing->get(partner, view, "").rows().size(), 0);

        // A second invitation, declined: the reply is "declined".
        const QString other = sharing->createItem(owner, *kind);
        const QString otherRow = addAttendee(*kind, other, &partner, partner.email);
        const HttpReply again = sharing->rpc(owner, fn("send_%1_attendee_invitation", *kind),
            { { idParam(*kind), other }, { "p_invitee_user_id", partner.id },
                { "p_invitee_email", partner.email } });
        const QJsonObject otherId { { "p_invite_id", answeredUuid(again).toString(QUuid::WithoutBraces) } };
        EXPECT_EQ(sharing->rpc(partner, fn("decline_%1_attendee_invitation", *kind), otherId).status, 204);
        EXPECT_EQ(sharing->rpc(partner, fn("decline_%1_attendee_invitation", *kind), otherId).status, 204)
            << "declining twice is one decline";
        EXPECT_EQ(rsvpOf(*kind, otherRow), u"declined");
        EXPECT_EQ(sharing->rpc(partner, fn("accept_%1_attendee_invitation", *kind), otherId).status, 400);
    }
}

TEST_F(DatedItemFunctionsTest, NobodyAddsThemselvesAndAnInviteeChangesOnlyItsReply)
{
    for (const ItemKind* kind : kinds()) {
        SCOPED_TRACE(kind->name);
        const QString item = sharing->createItem(owner, *kind);
        sharing->link(*kind, item, stranger, QStringLiteral("editor"));

        // Nobody adds themselves, not even an editor.
        const QJsonObject self { { "id", newUuid() }, { kind->itemColumn, item }, { "name", "Me" },
            { "user_id", stranger.id }, { "rsvp_status", "attending" } };
        EXPECT_EQ(sharing->upsert(stranger, attendees(*kind), self).status, 403);

        // An invitee answers on its own row, and changes nothing else there.
        const QString row = addAttendee(*kind, item, &partner, partner.email);
        QJsonObject reply { { "id", row }, { kind->itemColumn, item }, { "name", "Guest" },
            { "email", partner.email }, { "user_id", partner.id }, { "rsvp_status", "cant_attend" } };
        const HttpReply answered = sharing->upsert(partner, attendees(*kind), reply);
        EXPECT_LT(answered.status, 300) << answered.body.constData();
        EXPECT_EQ(rsvpOf(*kind, row), u"cant_attend");
        reply.insert("name", "Someone else");
        EXPECT_EQ(sharing->upsert(partner, attendees(*kind), reply).status, 403);
        reply.insert("name", "Guest");
        reply.insert("rsvp_status", "owner");
        EXPECT_EQ(sharing->upsert(partner, attendees(*kind), reply).status, 403);
        const QJsonObject elsewhere { { "id", newUuid() }, { kind->itemColumn, item }, { "name", "Guest" },
            { "user_id", partner.id }, { "rsvp_status", "attending" } };
        EXPECT_EQ(sharing->upsert(partner, attendees(*kind), elsewhere).status, 403)
            << "no second row of its own";

        // An address-only attendee is the owner's to answer for.
        const QString guest = addAttendee(*kind, item, nullptr, QStringLiteral("guest@example.test"));
        sharing->patch(
            owner, attendees(*kind), "id=eq." + guest.toStdString(), { { "rsvp_status", "attending" } });
        EXPECT_EQ(rsvpOf(*kind, guest), u"attending");
    }
}

TEST_F(DatedItemFunctionsTest, TheOwnerOrAnEditorCancelsAndReschedulesAndIsAnsweredForTheNotice)
{
    for (const ItemKind* kind : kinds()) {
        SCOPED_TRACE(kind->name);
        const bool isEvent = QLatin1String(kind->name) == u"event";
        const QString item = sharing->createItem(owner, *kind, QStringLiteral("Review"));
        sharing->patch(owner, kind->table, "id=eq." + item.toStdString(),
            { { "start_date", "2026-05-04T09:00:00Z" }, { "target_date", "2026-05-04T10:00:00Z" },
                { "location", "Room 2" } });
        addAttendee(*kind, item, nullptr, QStringLiteral("guest@example.test"));
        sharing->link(*kind, item, partner, QStringLiteral("viewer"));
        sharing->link(*kind, item, stranger, QStringLiteral("editor"));

        const QJsonObject move { { idParam(*kind), item }, { "p_old_start_date", "2026-05-04T09:00:00.000Z" },
            { "p_new_start_date", "2026-05-06T13:30:00.000Z" }, { "p_reschedule_reason", "Travel" } };
        EXPECT_EQ(sharing->rpc(partner, fn("reschedule_%1", *kind), move).status, 403) << "a viewer";
        const HttpReply moved = sharing->rpc(stranger, fn("reschedule_%1", *kind), move);
        ASSERT_EQ(moved.status, 200) << moved.body.constData();
        const QJsonObject answer = moved.json().object();
        EXPECT_EQ(answer.value(fn("%1_title", *kind)).toString(), u"Review");
        EXPECT_EQ(answer.value(u"reschedule_reason").toString(), u"Travel");
        EXPECT_EQ(answer.value(u"attendees").toArray().size(), 1);
        EXPECT_EQ(sharing->superuserText(QStringLiteral(
                      "SELECT to_char(original_start_date AT TIME ZONE 'UTC', 'DD HH24:MI') || ' ' || "
                      "to_char(start_date AT TIME ZONE 'UTC', 'DD HH24:MI') || ' ' || "
                      "to_char(target_date AT TIME ZONE 'UTC', 'DD HH24:MI') || ' ' || "
                      "lifecycle_status FROM public.%1 WHERE id = '%2'")
                                             .arg(QLatin1String(kind->table), item)),
            u"04 09:00 06 13:30 06 14:30 rescheduled")
            << "the end moves with the start; the first start is kept";

        const QJsonObject cancel { { idParam(*kind), item }, { "p_reason", "Budget" } };
        EXPECT_EQ(sharing->rpc(partner, fn("cancel_%1", *kind), cancel).status, 403) << "a viewer";
        const HttpReply cancelled = sharing->rpc(owner, fn("cancel_%1", *kind), cancel);
        ASSERT_EQ(cancelled.status, 200) << cancelled.body.constData();
        const QJsonObject notice = cancelled.json().object();
        EXPECT_EQ(notice.value(isEvent ? u"cancellation_reason" : u"reason").toString(), u"Budget");
        EXPECT_TRUE(notice.contains(
            isEvent ? QStringLiteral("event_start_time") : QStringLiteral("appointment_start_date")));
        EXPECT_EQ(notice.value(u"attendees").toArray().first().toObject().value(u"email").toString(),
            u"guest@example.test");
        EXPECT_EQ(sharing->superuserText(
                      QStringLiteral("SELECT (cancelled_at IS NOT NULL)::text || lifecycle_status "
                                     "FROM public.%1 WHERE id = '%2'")
                          .arg(QLatin1String(kind->table), item)),
            u"truecancelled");
        EXPECT_EQ(sharing->rpc(owner, fn("reschedule_%1", *kind), move).status, 400)
            << "a cancelled item stays";
    }
}

// Someone else's event and an id that names no event are refused alike, so
// the answer tells nobody which ids name an item.
TEST_F(DatedItemFunctionsTest, AnUnknownItemAndSomeoneElsesAreRefusedAlike)
{
    for (const ItemKind* kind : kinds()) {
        SCOPED_TRACE(kind->name);
        const QString foreign = sharing->createItem(owner, *kind);
        struct Request
        {
            const char* function;
            QJsonObject arguments;
        };
        const std::vector<Request> requests {
            { "cancel_%1", { { "p_reason", "Mine now" } } },
            { "reschedule_%1",
                { { "p_old_start_date", QJsonValue() }, { "p_new_start_date", "2026-05-06T13:30:00Z" },
                    { "p_reschedule_reason", "x" } } },
            { "create_%1_partner_invite",
                { { "p_invitee_email", "x@example.test" }, { "p_role", "viewer" } } },
            { "send_%1_attendee_invitation",
                { { "p_invitee_user_id", partner.id }, { "p_invitee_email", "" } } },
        };
        for (const Request& request : requests) {
            SCOPED_TRACE(request.function);
            std::vector<HttpReply> replies;
            for (const QString& id : { foreign, newUuid() }) {
                QJsonObject arguments = request.arguments;
                arguments.insert(idParam(*kind), id);
                replies.push_back(sharing->rpc(stranger, fn(request.function, *kind), arguments));
            }
            EXPECT_EQ(replies[0].status, 403) << replies[0].body.constData();
            EXPECT_EQ(replies[0].status, replies[1].status);
            EXPECT_EQ(replies[0].body.toStdString(), replies[1].body.toStdString());
        }
        EXPECT_EQ(
            sharing->superuserText(QStringLiteral("SELECT lifecycle_status IS DISTINCT FROM 'cancelled' "
                                                  "FROM public.%1 WHERE id = '%2'")
                                       .arg(QLatin1String(kind->table), foreign)),
            u"t");
    }
}

TEST_F(DatedItemFunctionsTest, TheServerAddressesAndWritesTheMailFromTheRows)
{
    for (const ItemKind* kind : kinds()) {
        SCOPED_TRACE(kind->name);
        const QString item
            = sharing->createItem(owner, *kind, QStringLiteral("<b>Party</b>\r\nBcc: x@y.test"));
        sharing->link(*kind, item, partner, QStringLiteral("viewer"));
        addAttendee(*kind, item, nullptr, QStringLiteral("guest@example.test"));
        addAttendee(*kind, item, nullptr, owner.email);
        sharing->rpc(owner, fn("cancel_%1", *kind),
            { { idParam(*kind), item }, { "p_reason", "<script>no</script>" } });

        const QString cancellation = fn("send-%1-cancellation", *kind);
        EXPECT_EQ(mail(partner, cancellation, { { kind->itemColumn, item } }).status, 403)
            << "a viewer sends nothing";
        ASSERT_EQ(mail(owner, cancellation,
                      { { kind->itemColumn, item }, { "recipients", QJsonArray { "a@b.test" } } })
                      .status,
            200);
        const QJsonObject queued = outbox(cancellation.toLatin1().constData(), owner);
        EXPECT_EQ(queued.value(u"recipients").toArray(), QJsonArray { "guest@example.test" })
            << "the attendees from the rows, not the sender, not the request";
        EXPECT_FALSE(queued.value(u"subject").toString().contains(u'\n'));
        EXPECT_FALSE(queued.value(u"subject").toString().contains(u'\r'));
        EXPECT_TRUE(queued.value(u"text").toString().contains(u"Reason: <script>no</script>"));
        EXPECT_FALSE(queued.value(u"html").toString().contains(u"<script>"));
        EXPECT_TRUE(queued.value(u"html").toString().contains(u"&lt;b&gt;Party&lt;/b&gt;"));

        const QString invitation = fn("send-%1-invite", *kind);
        EXPECT_EQ(mail(owner, invitation,
                      { { kind->itemColumn, item }, { "invitee_email", "nobody@example.test" } })
                      .status,
            403)
            << "an address the item does not know gets no mail";
        ASSERT_EQ(
            mail(owner, invitation, { { kind->itemColumn, item }, { "invitee_email", "Guest@Example.test" } })
                .status,
            200);
        EXPECT_EQ(outbox(invitation.toLatin1().constData(), owner).value(u"recipients").toArray(),
            QJsonArray { "Guest@Example.test" });
    }
}

} // namespace
