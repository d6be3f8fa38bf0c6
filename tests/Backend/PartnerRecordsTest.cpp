#include "RecordTestSupport.h"

#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/Backend/PartnerRole.h"
#include "Veyrune/Backend/PartnerRows.h"
#include "Veyrune/Backend/PendingPartnerInvite.h"

namespace {

const QString file = QStringLiteral("partner_records.json");

QStringList linkRequired(const char* itemKey)
{
    return { "link_id", itemKey, "user_id", "role", "status", "created_at" };
}

QStringList eventRequired(const char* itemKey)
{
    return { "id", itemKey, "actor_user_id", "type", "created_at" };
}

PartnerLink goalLink()
{
    const Result<PartnerLinkRow> row
        = PartnerLinkRow::fromJson(goldenObject(file, "PartnerLinkRow", "backend"));
    EXPECT_TRUE(row.ok());
    return PartnerLink::fromRow(*row);
}

} // namespace

TEST(PartnerRecordsTest, GoldenRowsDecode)
{
    expectReadGolden<PendingPartnerInvite>(file, "PendingPartnerInvite",
        { "id", "goal_id", "invited_role", "invite_token", "expires_at", "created_at" });
    // Never sent, so never an upload's text: its own JSON leaves out what it lacks.
    for (const QString& variant : { QStringLiteral("client"), QStringLiteral("client_minimal") }) {
        const QJsonObject golden = goldenObject(file, "PendingPartnerInvite", variant);
        const Result<PendingPartnerInvite> invite = PendingPartnerInvite::fromJson(golden);
        ASSERT_TRUE(invite.ok()) << invite.error().message.toStdString();
        EXPECT_EQ(invite->toJson(), golden) << variant.toStdString();
    }
    expectReadGolden<PartnerLinkRow>(file, "PartnerLinkRow", linkRequired("goal_id"));
    expectReadGolden<TaskPartnerLinkRow>(file, "TaskPartnerLinkRow", linkRequired("task_id"));
    expectReadGolden<EventPartnerLinkRow>(file, "EventPartnerLinkRow", linkRequired("event_id"));
    expectReadGolden<AppointmentPartnerLinkRow>(
        file, "AppointmentPartnerLinkRow", linkRequired("appointment_id"));
    expectReadGolden<PartnerEventRow>(file, "PartnerEventRow", eventRequired("goal_id"));
    expectReadGolden<EventPartnerEventRow>(file, "EventPartnerEventRow", eventRequired("event_id"));
    expectReadGolden<AppointmentPartnerEventRow>(
        file, "AppointmentPartnerEventRow", eventRequired("appointment_id"));
}

TEST(PartnerRecordsTest, ARowOfAnotherKindIsRefused)
{
    const Result<PartnerLinkRow> row
        = PartnerLinkRow::fromJson(goldenObject(file, "EventPartnerLinkRow", "backend"));
    ASSERT_FALSE(row.ok());
    EXPECT_EQ(row.error().message, "missing key \"goal_id\"");
}

TEST(PartnerRecordsTest, EventPayloadIsAFlatObjectOfStrings)
{
    const QJsonObject row = goldenObject(file, "PartnerEventRow", "backend");
    const Result<PartnerEventRow> event = PartnerEventRow::fromJson(row);
    ASSERT_TRUE(event.ok());
    EXPECT_EQ(event->payload, (RecordCoding::StringMap { { "message", "Keep going" } }));

    for (const QJsonValue& bad :
        { QJsonValue(QJsonObject { { "count", 2 } }), QJsonValue(QJsonObject { { "ok", true } }),
            QJsonValue(QJsonObject { { "list", QJsonArray {} } }) }) {
        QJsonObject badRow = row;
        badRow.insert("payload", bad);
        const Result<PartnerEventRow> refused = PartnerEventRow::fromJson(badRow);
        ASSERT_FALSE(refused.ok());
        EXPECT_THAT(refused.error().message.toStdString(), ::testing::HasSubstr("\"payload\""));
    }
}

TEST(PartnerRecordsTest, RoleLabels)
{
    struct Case
    {
        const char* role;
        const char* roleTitle;
        const char* goalRoleTitle;
        const char* odysseyRoleTitle;
    };
    const Case cases[] = {
        { "participant", "Contributor", "Participant", "Editor" },
        { "editor", "Contributor", "Participant", "Editor" },
        { "coach", "Supervisor", "Coach", "Coach" },
        { "COACH", "Supervisor", "Coach", "Coach" },
        { "mentor", "Supervisor", "Mentor", "Mentor" },
        { "viewer", "Advisor", "Viewer", "Viewer" },
        { "contributor", "Contributor", "Contributor", "Contributor" },
        { "team LEAD", "Team Lead", "Team Lead", "Team Lead" },
        { "", "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        PartnerLink link = goalLink();
        link.role = c.role;
        EXPECT_EQ(link.roleTitle(), c.roleTitle);
        EXPECT_EQ(link.goalRoleTitle(), c.goalRoleTitle);
        EXPECT_EQ(link.odysseyRoleTitle(), c.odysseyRoleTitle);
    }
}

TEST(PartnerRecordsTest, LinksCompareAndHashByEveryField)
{
    const PartnerLink link = goalLink();
    EXPECT_EQ(link.goalId, QUuid("00000002-abcd-4ef0-9abc-def000000002"));
    EXPECT_EQ(link.displayName, "display_name value");

    PartnerLink same = link;
    EXPECT_TRUE(link == same);
    EXPECT_EQ(qHash(link), qHash(same));

    PartnerLink otherStatus = link;
    otherStatus.status = "pending";
    EXPECT_FALSE(link == otherStatus);
    EXPECT_NE(qHash(link), qHash(otherStatus));

    PartnerLink noEmail = link;
    noEmail.email.reset();
    PartnerLink emptyEmail = link;
    emptyEmail.email = QString();
    EXPECT_FALSE(noEmail == emptyEmail);
    EXPECT_NE(qHash(noEmail), qHash(emptyEmail));
}

TEST(PartnerRecordsTest, RolesFromRawValues)
{
    EXPECT_EQ(partnerRoleFromRaw(u"participant"), PartnerRole::participant);
    EXPECT_EQ(partnerRoleFromRaw(u"Participant"), std::nullopt);
    EXPECT_EQ(partnerRoleFromRaw(u"editor"), std::nullopt);
    EXPECT_EQ(eventPartnerRoleFromRaw(u"editor"), EventPartnerRole::editor);
    EXPECT_EQ(eventPartnerRoleFromRaw(u"coach"), std::nullopt);

    QStringList goalRoles;
    for (const PartnerRole role : allPartnerRoles)
        goalRoles.append(rawValue(role));
    EXPECT_EQ(goalRoles, (QStringList { "viewer", "coach", "participant" }));
    QStringList eventRoles;
    for (const EventPartnerRole role : allEventPartnerRoles)
        eventRoles.append(rawValue(role));
    EXPECT_EQ(eventRoles, (QStringList { "viewer", "contributor", "editor" }));
}

TEST(PartnerRecordsTest, AnInviteWithoutTokenCostsOnlyItsOwnRow)
{
    const QJsonObject good = goldenObject(file, "PendingPartnerInvite", "backend");
    QJsonObject noToken = good;
    noToken.remove("invite_token");
    QJsonObject sparse = good;
    sparse.insert("goal_title", QJsonValue::Null);
    sparse.remove("inviter_email");

    LogCapture log;
    const QList<PendingPartnerInvite> invites = RecordCoding::decodeList<PendingPartnerInvite>(
        QJsonArray { good, noToken, sparse }, u"v_pending_goal_partner_invites");
    ASSERT_EQ(invites.size(), 2);
    EXPECT_FALSE(invites[1].goalTitle);
    EXPECT_FALSE(invites[1].inviterEmail);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("\"invite_token\""));
}
