#include "SharingSupport.h"

#include <gtest/gtest.h>

// What sharing opens, for each of the six kinds of item, through the gateway
// as the users themselves: partners read, editors write, the owner stays
// the owner, and a link that ends closes the item at once.

namespace {

class SharingRulesTest : public SharingTest
{
protected:
    static std::string idIs(const QString& id) { return "id=eq." + id.toStdString(); }
};

TEST_F(SharingRulesTest, LiveLinksOpenTheItemAndEveryOtherStateKeepsItClosed)
{
    struct Case
    {
        const char* role;
        const char* status;
        bool reads;
        bool writes;
    };
    const Case cases[] = {
        { "viewer", "active", true, false },
        { "viewer", "accepted", true, false },
        { "editor", "active", true, true },
        { "participant", "accepted", true, true },
        { "contributor", "active", true, true },
        { "editor", "pending", false, false },
        { "editor", "declined", false, false },
        { "editor", "removed", false, false },
    };
    for (const ItemKind& kind : itemKinds()) {
        const QString item = sharing->createItem(owner, kind);
        sharing->link(kind, item, stranger, "viewer");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + c.role + "/" + c.status);
            sharing->link(kind, item, partner, c.role, c.status);
            EXPECT_EQ(sharing->visible(partner, kind.table, "id", item), c.reads ? 1 : 0);
            // Its own link always; the other partners' while it shares the item.
            EXPECT_EQ(sharing->visible(partner, kind.linkTable, kind.itemColumn, item), c.reads ? 2 : 1);

            const HttpReply edit = sharing->patch(partner, kind.table, idIs(item), { { "title", c.role } });
            EXPECT_EQ(edit.status, 200) << edit.body.constData();
            EXPECT_EQ(edit.rows().size(), c.writes ? 1 : 0);
            if (kind.childTable) {
                const HttpReply child = sharing->addChild(partner, kind, item);
                EXPECT_EQ(child.status, c.writes ? 201 : 403) << child.body.constData();
            }
        }
        sharing->link(kind, item, stranger, "viewer", "declined");
        EXPECT_EQ(sharing->visible(stranger, kind.table, "id", item), 0) << kind.name;
    }
}

// The partner's device uploads the shared item whole, as its push does: under
// the owner's id it is an edit an editor may make and a viewer may not;
// under the partner's own id it is an attempt to take the item.
TEST_F(SharingRulesTest, TheOwnerStaysTheOwner)
{
    for (const ItemKind& kind : itemKinds()) {
        SCOPED_TRACE(kind.name);
        const QString item = sharing->createItem(owner, kind, QStringLiteral("Before"));
        QJsonObject upload { { "id", item }, { "user_id", owner.id }, { "title", "Edited by the partner" } };
        if (QLatin1String(kind.name) == u"habit")
            upload.insert("habit_type", "build");

        sharing->link(kind, item, partner, "viewer");
        const HttpReply viewer = sharing->upsert(partner, kind.table, upload);
        EXPECT_EQ(viewer.status, 403) << viewer.body.constData();
        EXPECT_EQ(viewer.code(), u"42501");

        sharing->link(kind, item, partner, "editor");
        const HttpReply editor = sharing->upsert(partner, kind.table, upload);
        EXPECT_EQ(editor.status, 201) << editor.body.constData();
        const HttpReply seen = sharing->get(owner, kind.table, idIs(item) + "&select=title,user_id");
        ASSERT_EQ(seen.rows().size(), 1);
        EXPECT_EQ(seen.rows()[0][u"title"].toString(), u"Edited by the partner");
        EXPECT_EQ(seen.rows()[0][u"user_id"].toString(), owner.id);

        QJsonObject taken = upload;
        taken.insert("user_id", partner.id);
        EXPECT_EQ(sharing->upsert(partner, kind.table, taken).code(), u"42501");
        EXPECT_EQ(
            sharing->patch(partner, kind.table, idIs(item), { { "user_id", partner.id } }).code(), u"42501");
        EXPECT_EQ(
            sharing->patch(owner, kind.table, idIs(item), { { "user_id", partner.id } }).code(), u"42501")
            << "the owner gave the item away";
        EXPECT_EQ(sharing->remove(partner, kind.table, idIs(item)).rows().size(), 0)
            << "an editor deleted the item";
        EXPECT_EQ(sharing->visible(owner, kind.table, "id", item), 1);
    }
}

// An editor's deletion of a shared item is refused however it comes: an
// update of "deleted_at", or the whole row uploaded as a partner's device
// sends it. The editor's other edits still go through, and the owner deletes
// and restores the item for everyone.
TEST_F(SharingRulesTest, OnlyTheOwnerDeletesOrRestoresASharedItem)
{
    enum class Write { Update, Upload };
    struct Case
    {
        const char* name;
        const TestUser& user;
        Write write;
        QJsonValue deletedAt; // Undefined: the write leaves "deleted_at" out
        bool taken;
        bool deletedAfter;
    };
    const QJsonValue deleted(QStringLiteral("2026-12-18T03:00:00Z"));
    const QJsonValue live(QJsonValue::Null);
    const QJsonValue leftOut(QJsonValue::Undefined);
    // In order: each row starts from the item as the rows before left it.
    const Case cases[] = {
        { "the editor deletes", partner, Write::Update, deleted, false, false },
        { "the editor uploads a deletion", partner, Write::Upload, deleted, false, false },
        { "the editor edits the title", partner, Write::Update, leftOut, true, false },
        { "the editor uploads an edit of the live item", partner, Write::Upload, live, true, false },
        { "the owner deletes", owner, Write::Update, deleted, true, true },
        { "the editor restores", partner, Write::Update, live, false, true },
        { "the editor uploads a restore", partner, Write::Upload, live, false, true },
        { "the owner restores", owner, Write::Upload, live, true, false },
    };
    for (const ItemKind& kind : itemKinds()) {
        const QString item = sharing->createItem(owner, kind, QStringLiteral("Before"));
        sharing->link(kind, item, partner, "editor");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            QJsonObject values { { "title", QString::fromLatin1(c.name) } };
            if (!c.deletedAt.isUndefined())
                values.insert("deleted_at", c.deletedAt);
            HttpReply reply;
            if (c.write == Write::Update) {
                reply = sharing->patch(c.user, kind.table, idIs(item), values);
            } else {
                values.insert("id", item);
                values.insert("user_id", owner.id);
                if (QLatin1String(kind.name) == u"habit")
                    values.insert("habit_type", "build");
                reply = sharing->upsert(c.user, kind.table, values);
            }
            if (c.taken) {
                EXPECT_LT(reply.status, 300) << reply.body.constData();
                EXPECT_EQ(reply.rows().size(), 1) << reply.body.constData();
            } else {
                EXPECT_EQ(reply.status, 403) << reply.body.constData();
                EXPECT_EQ(reply.code(), u"42501");
            }
            const HttpReply seen = sharing->get(owner, kind.table, idIs(item) + "&select=deleted_at,user_id");
            ASSERT_EQ(seen.rows().size(), 1);
            EXPECT_EQ(!seen.rows()[0][u"deleted_at"].isNull(), c.deletedAfter);
            EXPECT_EQ(seen.rows()[0][u"user_id"].toString(), owner.id);
        }
        EXPECT_EQ(sharing->remove(partner, kind.table, idIs(item)).rows().size(), 0)
            << "an editor deleted the row itself";
        EXPECT_EQ(sharing->visible(owner, kind.table, "id", item), 1);
    }
}

TEST_F(SharingRulesTest, OnlyTheOwnerChangesPartnersAndAPartnerMayLeave)
{
    for (const ItemKind& kind : itemKinds()) {
        SCOPED_TRACE(kind.name);
        const QString item = sharing->createItem(owner, kind);
        sharing->link(kind, item, partner, "editor");
        sharing->link(kind, item, stranger, "viewer");
        const std::string strangersLink = std::string(kind.itemColumn) + "=eq." + item.toStdString() + "&"
            + kind.partnerColumn + "=eq." + stranger.id.toStdString();
        const std::string ownLink = std::string(kind.itemColumn) + "=eq." + item.toStdString() + "&"
            + kind.partnerColumn + "=eq." + partner.id.toStdString();

        EXPECT_EQ(sharing->remove(partner, kind.linkTable, strangersLink).rows().size(), 0);
        EXPECT_EQ(sharing->patch(partner, kind.linkTable, ownLink, { { "role", "owner" } }).rows().size(), 0);
        EXPECT_EQ(sharing->remove(partner, kind.linkTable, ownLink).rows().size(), 1);
        EXPECT_EQ(sharing->visible(partner, kind.table, "id", item), 0) << "left, yet still reads the item";
        EXPECT_EQ(sharing->remove(owner, kind.linkTable, strangersLink).rows().size(), 1);
        EXPECT_EQ(sharing->visible(stranger, kind.table, "id", item), 0);
    }
}

// Notes, logs and progress stay their authors' rows, read by everyone the
// item is shared with, the owner included.
TEST_F(SharingRulesTest, PeopleOfAnItemReadEachOthersRowsAndWriteOnlyTheirOwn)
{
    const ItemKind& goal = itemKinds()[0];
    const QString item = sharing->createItem(owner, goal);
    sharing->link(goal, item, partner, "participant");
    const QString note = newUuid();
    const HttpReply written = sharing->upsert(partner, "goal_notes",
        { { "id", note }, { "goal_id", item }, { "user_id", partner.id }, { "text", "Done my part" } });
    ASSERT_EQ(written.status, 201) << written.body.constData();

    EXPECT_EQ(sharing->visible(owner, "goal_notes", "id", note), 1);
    EXPECT_EQ(sharing->visible(stranger, "goal_notes", "id", note), 0);
    EXPECT_EQ(sharing->patch(owner, "goal_notes", idIs(note), { { "text", "Rewritten" } }).rows().size(), 0);
    const HttpReply impersonated = sharing->upsert(partner, "goal_notes",
        { { "id", newUuid() }, { "goal_id", item }, { "user_id", owner.id }, { "text", "I am the owner" } });
    EXPECT_EQ(impersonated.code(), u"42501");
}

TEST_F(SharingRulesTest, AttendeesReadWhileAttendingAndNeverTheContributorsNotes)
{
    for (const ItemKind* kind : { &itemKinds()[3], &itemKinds()[4] }) {
        SCOPED_TRACE(kind->name);
        const QString item = sharing->createItem(owner, *kind);
        const QString attendees = QString::fromLatin1(kind->name) + QStringLiteral("_attendees");
        const QString notes = QString::fromLatin1(kind->name) + QStringLiteral("_notes");
        const QString attendee = newUuid();
        ASSERT_EQ(sharing
                      ->upsert(owner, attendees,
                          { { "id", attendee }, { kind->itemColumn, item }, { "user_id", partner.id },
                              { "name", "Pat" }, { "rsvp_status", "pending" } })
                      .status,
            201);
        const QString open = newUuid();
        const QString kept = newUuid();
        for (const auto& [id, contributorsOnly] : { std::pair { open, false }, std::pair { kept, true } }) {
            ASSERT_EQ(sharing
                          ->upsert(owner, notes,
                              { { "id", id }, { kind->itemColumn, item }, { "author_user_id", owner.id },
                                  { "text", "Agenda" }, { "is_contributors_only", contributorsOnly } })
                          .status,
                201);
        }

        EXPECT_EQ(sharing->visible(partner, kind->table, "id", item), 0) << "invited, not yet attending";
        for (const char* reply : { "attending", "declined" }) {
            SCOPED_TRACE(reply);
            ASSERT_EQ(sharing->patch(partner, attendees, idIs(attendee), { { "rsvp_status", reply } })
                          .rows()
                          .size(),
                1);
            const bool attending = QLatin1String(reply) == u"attending";
            EXPECT_EQ(sharing->visible(partner, kind->table, "id", item), attending ? 1 : 0);
            EXPECT_EQ(sharing->visible(partner, notes, "id", open), attending ? 1 : 0);
            EXPECT_EQ(sharing->visible(partner, notes, "id", kept), 0);
            EXPECT_EQ(
                sharing->patch(partner, kind->table, idIs(item), { { "title", "x" } }).rows().size(), 0);
        }
    }
}

TEST_F(SharingRulesTest, EmbeddedPartnerProfilesComeThroughTheNamedForeignKey)
{
    const ItemKind& goal = itemKinds()[0];
    const QString item = sharing->createItem(owner, goal);
    sharing->link(goal, item, partner, "viewer");
    const std::string query = "select=role,profiles!goal_partners_partner_user_id_fkey(display_name,email)"
                              "&goal_id=eq."
        + item.toStdString();

    const HttpReply read = sharing->get(owner, "goal_partners", query);
    ASSERT_EQ(read.status, 200) << read.body.constData();
    ASSERT_EQ(read.rows().size(), 1);
    const QJsonObject profile = read.rows()[0][u"profiles"].toObject();
    EXPECT_EQ(profile.value(u"email").toString(), partner.email);
    EXPECT_TRUE(profile.contains(u"display_name"));
    EXPECT_EQ(profile.size(), 2);

    // The partner reads the links of an item shared with it, the stranger none.
    EXPECT_EQ(sharing->get(partner, "goal_partners", query).rows().size(), 1);
    EXPECT_EQ(sharing->get(stranger, "goal_partners", query).rows().size(), 0);

    const HttpReply goals
        = sharing->get(owner, "goals", "select=title,goal_partners(role)&id=eq." + item.toStdString());
    ASSERT_EQ(goals.rows().size(), 1);
    EXPECT_EQ(goals.rows()[0][u"goal_partners"].toArray().size(), 1);
    const HttpReply unrelated
        = sharing->get(owner, "goal_partners", "select=profiles!goal_partners_goal_id_fkey(email)");
    EXPECT_EQ(unrelated.status, 400);
    EXPECT_EQ(unrelated.code(), u"PGRST200");
}

// A row under a shared item stays there: an editor who could write the row
// under the shared item and under its own item may still not move it from
// one to the other, and neither may the owner. The owner reads the row as
// it was, and its device's upload of the row is taken.
TEST_F(SharingRulesTest, NobodyMovesARowFromUnderTheItemItWasWrittenUnder)
{
    struct Child
    {
        const ItemKind* kind;
        const char* table;
        QJsonObject values;
    };
    const std::vector<Child> children {
        { &itemKinds()[0], "goal_steps", { { "title", "Owner's step" } } },
        { &itemKinds()[1], "task_steps", { { "title", "Owner's step" } } },
        { &itemKinds()[3], "event_steps", { { "title", "Owner's step" } } },
        { &itemKinds()[3], "event_attendees",
            { { "name", "Owner's guest" }, { "email", "guest@example.test" }, { "phone", "+1 555 0100" } } },
        { &itemKinds()[4], "appointment_steps", { { "title", "Owner's step" } } },
        { &itemKinds()[4], "appointment_attendees",
            { { "name", "Owner's guest" }, { "email", "guest@example.test" }, { "phone", "+1 555 0100" } } },
        { &itemKinds()[5], "odyssey_items", { { "item_id", newUuid() }, { "item_type", "goal" } } },
    };
    struct Attack
    {
        const char* what;
        const TestUser& who;
        bool upload; // the whole row as a device sends it, else a change of its parent alone
    };
    const Attack attacks[] = {
        { "an editor's change of the parent", partner, false },
        { "an editor's upload under its own item", partner, true },
        { "the owner's change of the parent", owner, false },
        { "the owner's upload under another item", owner, true },
    };
    for (const Child& child : children) {
        const ItemKind& kind = *child.kind;
        const QString shared = sharing->createItem(owner, kind);
        sharing->link(kind, shared, partner, "editor");
        const QString ownersOther = sharing->createItem(owner, kind);
        const QString partners = sharing->createItem(partner, kind);
        QJsonObject row = child.values;
        row.insert("id", newUuid());
        row.insert(kind.itemColumn, shared);
        ASSERT_EQ(sharing->upsert(owner, child.table, row).status, 201) << child.table;
        for (const Attack& attack : attacks) {
            SCOPED_TRACE(std::string(child.table) + ": " + attack.what);
            const QString elsewhere = &attack.who == &owner ? ownersOther : partners;
            QJsonObject moved = row;
            moved.insert(kind.itemColumn, elsewhere);
            const HttpReply reply = attack.upload
                ? sharing->upsert(attack.who, child.table, moved)
                : sharing->patch(
                    attack.who, child.table, idIs(row[u"id"].toString()), { { kind.itemColumn, elsewhere } });
            EXPECT_EQ(reply.status, 403) << reply.body.constData();
            EXPECT_EQ(reply.code(), u"42501");
            const HttpReply kept = sharing->get(owner, child.table, idIs(row[u"id"].toString()));
            ASSERT_EQ(kept.rows().size(), 1) << "the owner still reads the row";
            EXPECT_EQ(kept.rows()[0].toObject().value(QLatin1String(kind.itemColumn)).toString(), shared);
        }
        EXPECT_EQ(sharing->upsert(owner, child.table, row).status, 201)
            << "the owner's device uploads it again";
    }
}

// The files attached to a shared item's notes are read by the people who read
// the notes, and by nobody else; an attachment row that names someone else's
// file opens nothing.
TEST_F(SharingRulesTest, TheFilesOfANotesAttachmentsAreReadByItsReaders)
{
    const ItemKind& goal = itemKinds()[0];
    const QString shared = sharing->createItem(owner, goal);
    sharing->link(goal, shared, partner, "editor");
    const QString kept = sharing->createItem(owner, goal); // not shared
    // A note with one attached file, written and stored by `author`; the file's path.
    // A row naming `filePath` instead (someone else's file) is one written before
    // such rows were refused, so the database writes it.
    const auto attach = [](const TestUser& author, const QString& item, const QString& filePath) {
        const QString note = newUuid();
        EXPECT_EQ(
            sharing
                ->upsert(author, "goal_notes",
                    { { "id", note }, { "goal_id", item }, { "user_id", author.id }, { "text", "See file" } })
                .status,
            201);
        if (!filePath.isEmpty()) {
            sharing->superuserText(
                QStringLiteral("INSERT INTO public.note_attachments (id, note_id, user_id, "
                               "file_name, file_path, file_size, mime_type, file_extension) "
                               "VALUES ('%1', '%2', '%3', 'plan.pdf', '%4', 8, "
                               "'application/pdf', 'pdf') RETURNING 1")
                    .arg(newUuid(), note, author.id, filePath));
            return filePath;
        }
        const QString path = author.id + u'/' + note + u'/' + newUuid() + QStringLiteral("_plan.pdf");
        httplib::Headers headers = http->as(author);
        const HttpReply stored
            = http->send("POST", "/storage/v1/object/note-attachments/" + path.toStdString(), headers,
                "the plan", "application/pdf");
        EXPECT_EQ(stored.status, 200) << stored.body.constData();
        EXPECT_EQ(sharing
                      ->upsert(author, "note_attachments",
                          { { "id", newUuid() }, { "note_id", note }, { "user_id", author.id },
                              { "file_name", "plan.pdf" }, { "file_path", path }, { "file_size", 8 },
                              { "mime_type", "application/pdf" }, { "file_extension", "pdf" } })
                      .status,
            201);
        return path;
    };
    const QString ownersFile = attach(owner, shared, {});
    const QString partnersFile = attach(partner, shared, {});
    const QString privateFile = attach(owner, kept, {});
    // The partner's row on the shared goal that names the owner's private file.
    attach(partner, shared, privateFile);

    struct Read
    {
        const char* what;
        const TestUser& who;
        const QString& file;
        int status;
    };
    const Read reads[] = {
        { "a partner reads the owner's file on the shared goal", partner, ownersFile, 200 },
        { "the owner reads a partner's file on its goal", owner, partnersFile, 200 },
        { "a stranger reads neither", stranger, ownersFile, 404 },
        { "a stranger reads neither", stranger, partnersFile, 404 },
        { "a row naming another's file opens nothing", partner, privateFile, 404 },
        { "the owner reads its own private file", owner, privateFile, 200 },
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        const HttpReply reply = http->send(
            "GET", "/storage/v1/object/note-attachments/" + read.file.toStdString(), http->as(read.who));
        EXPECT_EQ(reply.status, read.status) << reply.body.constData();
        if (read.status == 200) {
            EXPECT_EQ(reply.body.toStdString(), "the plan");
        }
    }
    sharing->link(goal, shared, partner, "editor", "removed");
    EXPECT_EQ(http->send("GET", "/storage/v1/object/note-attachments/" + ownersFile.toStdString(),
                      http->as(partner))
                  .status,
        404)
        << "a link that ends closes the files too";
}

TEST_F(SharingRulesTest, AnInviteeAnswersItsTeamInvitationAndNothingElse)
{
    const QString team = newUuid();
    ASSERT_EQ(
        sharing->upsert(owner, "teams", { { "id", team }, { "owner_id", owner.id }, { "name", "Climbers" } })
            .status,
        201);
    const QString membership = newUuid();
    ASSERT_EQ(sharing
                  ->upsert(owner, "team_members",
                      { { "id", membership }, { "team_id", team }, { "user_id", partner.id },
                          { "email", partner.email }, { "invited_by", owner.id }, { "role", "viewer" } })
                  .status,
        201);

    const HttpReply pending
        = sharing->get(partner, "v_team_members", "status=eq.pending&user_id=eq." + partner.id.toStdString());
    ASSERT_EQ(pending.rows().size(), 1);
    EXPECT_EQ(pending.rows()[0][u"team_name"].toString(), u"Climbers");

    EXPECT_EQ(
        sharing->patch(partner, "team_members", idIs(membership), { { "role", "admin" } }).code(), u"42501");
    EXPECT_EQ(sharing->patch(stranger, "team_members", idIs(membership), { { "status", "accepted" } })
                  .rows()
                  .size(),
        0);
    EXPECT_EQ(
        sharing->patch(partner, "team_members", idIs(membership), { { "status", "accepted" } }).rows().size(),
        1);
    EXPECT_EQ(sharing->remove(partner, "team_members", idIs(membership)).rows().size(), 1);
    EXPECT_EQ(sharing->visible(partner, "teams", "id", team), 0);
}

TEST_F(SharingRulesTest, OwnTeamMembersAreTheMembershipsOfTheCallersOwnTeamsAlone)
{
    const auto makeTeam = [](const TestUser& teamOwner, const TestUser& joiner) {
        const QString team = newUuid();
        EXPECT_EQ(sharing
                      ->upsert(teamOwner, "teams",
                          { { "id", team }, { "owner_id", teamOwner.id }, { "name", "Crew" } })
                      .status,
            201);
        const QString joined = newUuid();
        EXPECT_EQ(
            sharing
                ->upsert(teamOwner, "team_members",
                    { { "id", joined }, { "team_id", team }, { "user_id", joiner.id },
                        { "email", joiner.email }, { "invited_by", teamOwner.id }, { "role", "viewer" } })
                .status,
            201);
        EXPECT_EQ(
            sharing->patch(joiner, "team_members", idIs(joined), { { "status", "accepted" } }).status, 200);
        const QString invited = newUuid();
        EXPECT_EQ(sharing
                      ->upsert(teamOwner, "team_members",
                          { { "id", invited }, { "team_id", team }, { "email", "someone@example.test" },
                              { "invited_by", teamOwner.id }, { "role", "viewer" } })
                      .status,
            201);
        return std::pair { team, QStringList { joined, invited } };
    };
    // Each is the owner of one team and a member of the other's.
    const auto [ownersTeam, ownersMembers] = makeTeam(owner, partner);
    const auto [partnersTeam, partnersMembers] = makeTeam(partner, owner);
    const std::string bothTeams
        = "team_id=in.(" + ownersTeam.toStdString() + "," + partnersTeam.toStdString() + ")";
    const auto idsRead = [&](const TestUser& who, const QString& view) {
        QStringList ids;
        for (const QJsonValue& row : sharing->get(who, view, bothTeams).rows())
            ids.append(row[u"id"].toString());
        ids.sort();
        return ids;
    };
    const auto sorted = [](QStringList ids) {
        ids.sort();
        return ids;
    };

    EXPECT_EQ(idsRead(owner, "v_own_team_members"), sorted(ownersMembers));
    EXPECT_EQ(idsRead(partner, "v_own_team_members"), sorted(partnersMembers));
    EXPECT_EQ(idsRead(stranger, "v_own_team_members"), QStringList {});
    EXPECT_EQ(idsRead(partner, "v_team_members"),
        sorted({ ownersMembers[0], partnersMembers[0], partnersMembers[1] }))
        << "a joined member still reads the team's members who joined, not an address invited";
}

} // namespace
