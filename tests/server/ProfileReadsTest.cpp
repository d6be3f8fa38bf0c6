#include "SharingSupport.h"

#include <QJsonArray>
#include <QUuid>

#include <gtest/gtest.h>

// What a user reads of other people's profiles: its own whole, those of the
// people it shares something with, and of anyone else nothing but what a
// search by an exact address or by a part of a name answers (an id, a name
// and a picture, never an address).

namespace {

class ProfileReadsTest : public SharingTest
{
protected:
    // A new account nobody shares anything with, found under `address`.
    TestUser findableAt(const QString& address, const QString& name)
    {
        const TestUser user = http->signUp();
        EXPECT_EQ(
            sharing->patch(user, "profiles", idIs(user.id), { { "display_name", name } }).rows().size(), 1);
        const HttpReply added = sharing->upsert(user, "user_connection_emails",
            { { "id", newUuid() }, { "user_id", user.id }, { "email", address } });
        EXPECT_EQ(added.status, 201) << added.body.constData();
        return user;
    }

    void hide(const TestUser& user)
    {
        sharing->superuserText(
            "UPDATE public.profiles SET is_discoverable = false WHERE id = '" + user.id + "' RETURNING id");
    }

    static std::string idIs(const QString& id) { return "id=eq." + id.toStdString(); }

    static QStringList idsOf(const HttpReply& reply)
    {
        QStringList ids;
        for (const QJsonValue& row : reply.rows())
            ids.append(row[u"id"].toString());
        return ids;
    }

    static QString tag() { return QUuid::createUuid().toString(QUuid::Id128).left(12); }
};

TEST_F(ProfileReadsTest, NobodyReadsAStrangersProfileOrAddressesAndEveryoneReadsTheirOwn)
{
    const QString address = QStringLiteral("quill-%1@example.test").arg(tag());
    const TestUser findable = findableAt(address, QStringLiteral("Quill"));

    struct Read
    {
        const char* what;
        const char* table;
        std::string query;
    };
    const Read reads[] = {
        { "the profile's address", "profiles", idIs(findable.id) + "&select=email" },
        { "the whole profile", "profiles", idIs(findable.id) },
        { "a listing of profiles", "profiles", "select=id,email&is_discoverable=is.true" },
        { "the connection address", "user_connection_emails", "email=eq." + address.toStdString() },
        { "the person's connection addresses", "user_connection_emails",
            "user_id=eq." + findable.id.toStdString() },
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        const HttpReply reply = sharing->get(stranger, read.table, read.query);
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
        EXPECT_FALSE(idsOf(reply).contains(findable.id)) << reply.body.constData();
        for (const QJsonValue& row : reply.rows())
            EXPECT_NE(row[u"user_id"].toString(), findable.id) << reply.body.constData();
    }

    const HttpReply own = sharing->get(findable, "profiles", idIs(findable.id));
    ASSERT_EQ(own.rows().size(), 1);
    EXPECT_EQ(own.rows()[0][u"email"].toString(), findable.email);
    EXPECT_EQ(own.rows()[0][u"display_name"].toString(), u"Quill");
    EXPECT_EQ(sharing->visible(findable, "user_connection_emails", "user_id", findable.id), 1);
}

TEST_F(ProfileReadsTest, APersonWhoMayBeFoundIsFoundByExactAddressOrByNameAndNeverShowsAnAddress)
{
    const QString mark = tag();
    const QString address = QStringLiteral("wren-%1@example.test").arg(mark);
    const TestUser findable = findableAt(address, QStringLiteral("Wren %1").arg(mark));
    const QStringList answered = { "display_name", "id", "profile_picture_url" }; // keys() sorts them

    struct Search
    {
        const char* what;
        const TestUser& caller;
        const char* function;
        QString text;
        bool finds;
    };
    const Search searches[] = {
        { "the address in another case, padded", stranger, "find_profiles_by_email",
            QStringLiteral("  ") + address.toUpper() + QStringLiteral(" "), true },
        { "part of the address", stranger, "find_profiles_by_email", address.mid(1), false },
        { "a pattern for the address", stranger, "find_profiles_by_email",
            QStringLiteral("%%1@example.test").arg(mark), false },
        { "the sign-in address, not given to be found by", stranger, "find_profiles_by_email", findable.email,
            false },
        { "one's own address", findable, "find_profiles_by_email", address, false },
        { "part of the name, in another case", stranger, "search_profiles_by_name", mark.toUpper(), true },
        { "the name with a wildcard", stranger, "search_profiles_by_name", mark + QStringLiteral("%"),
            false },
        { "no text", stranger, "search_profiles_by_name", QStringLiteral("  "), false },
        { "one's own name", findable, "search_profiles_by_name", mark, false },
    };
    const auto argumentOf = [](const char* function) {
        return QLatin1String(function) == u"find_profiles_by_email" ? "p_email" : "p_term";
    };
    for (const Search& search : searches) {
        SCOPED_TRACE(search.what);
        const HttpReply reply
            = sharing->rpc(search.caller, search.function, { { argumentOf(search.function), search.text } });
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
        EXPECT_EQ(idsOf(reply).contains(findable.id), search.finds) << reply.body.constData();
        for (const QJsonValue& row : reply.rows())
            EXPECT_EQ(row.toObject().keys(), answered) << "an answer carries no address";
    }

    hide(findable);
    EXPECT_TRUE(
        sharing->rpc(stranger, "find_profiles_by_email", { { "p_email", address } }).rows().isEmpty());
    EXPECT_TRUE(sharing->rpc(stranger, "search_profiles_by_name", { { "p_term", mark } }).rows().isEmpty());
    const HttpReply anonymous = http->send("POST", "/rest/v1/rpc/find_profiles_by_email", http->anon(),
        QJsonDocument(QJsonObject { { "p_email", address } }).toJson(QJsonDocument::Compact));
    EXPECT_GE(anonymous.status, 400) << "signed out, nobody is found";
}

// People who chose not to be found are still read, whole, by those they share
// something with once they answered: the invitee reads its inviter from the
// invitation on, the inviter reads the invitee once it accepted, and an
// event's owner and an attendee read each other while it attends.
TEST_F(ProfileReadsTest, PeopleWhoShareSomethingReadEachOthersProfiles)
{
    const ItemKind& event = itemKinds()[3];
    const TestUser inviter = http->signUp();
    const TestUser invitee = http->signUp();
    const TestUser attendee = http->signUp();
    for (const TestUser* user : { &inviter, &invitee, &attendee })
        hide(*user);
    EXPECT_EQ(sharing->visible(invitee, "profiles", "id", inviter.id), 0) << "nothing shared yet";

    const auto listed = [&](const TestUser& person, const QString& item) {
        const QString row = newUuid();
        const HttpReply added = sharing->upsert(inviter, "event_attendees",
            { { "id", row }, { "event_id", item }, { "user_id", person.id }, { "name", "Ada" } });
        EXPECT_EQ(added.status, 201) << added.body.constData();
        return row;
    };
    const QString invited = sharing->createItem(inviter, event, QStringLiteral("Launch"));
    listed(invitee, invited);
    const HttpReply sent = sharing->rpc(inviter, "send_event_attendee_invitation",
        { { "p_event_id", invited }, { "p_invitee_user_id", invitee.id },
            { "p_invitee_email", QJsonValue() } });
    ASSERT_EQ(sent.status, 200) << sent.body.constData();
    const QString attended = sharing->createItem(inviter, event, QStringLiteral("Review"));
    const QString attendeeRow = listed(attendee, attended);

    const auto reads = [](const TestUser& reader, const TestUser& read) {
        const HttpReply profile = sharing->get(reader, "profiles", idIs(read.id) + "&select=email");
        return profile.rows().size() == 1 && profile.rows()[0][u"email"].toString() == read.email;
    };
    EXPECT_TRUE(reads(invitee, inviter));
    EXPECT_FALSE(reads(inviter, invitee)) << "not before the answer";
    EXPECT_FALSE(reads(inviter, attendee)) << "not before the answer";
    const HttpReply pending = sharing->get(invitee, "v_pending_event_attendee_invitations", "");
    ASSERT_EQ(pending.rows().size(), 1);
    EXPECT_EQ(pending.rows()[0][u"inviter_email"].toString(), inviter.email);

    ASSERT_EQ(sharing
                  ->rpc(invitee, "accept_event_attendee_invitation",
                      { { "p_invite_id", pending.rows()[0][u"invite_id"].toString() } })
                  .status,
        200);
    ASSERT_EQ(
        sharing->patch(attendee, "event_attendees", idIs(attendeeRow), { { "rsvp_status", "attending" } })
            .rows()
            .size(),
        1);
    for (const auto& [reader, read] : { std::pair { &inviter, &invitee }, std::pair { &attendee, &inviter },
             std::pair { &inviter, &attendee } })
        EXPECT_TRUE(reads(*reader, *read))
            << read->email.toStdString() << " for " << reader->email.toStdString();
    EXPECT_EQ(sharing->visible(invitee, "profiles", "id", attendee.id), 0) << "nothing shared between them";
}

} // namespace
