#include "RecordTestSupport.h"

#include "Veyrune/Backend/ProfileRecords.h"
#include "Veyrune/Backend/UserRow.h"

namespace {

const QString file = QStringLiteral("people_records.json");

QJsonObject backendRow(const QString& record)
{
    return goldenObject(file, record, QStringLiteral("backend"));
}

ProfileRow profile()
{
    return *ProfileRow::fromJson(backendRow("ProfileRow"));
}

} // namespace

TEST(PeopleRecordsTest, GoldenRowsDecode)
{
    expectReadGolden<ProfileRow>(file, "ProfileRow", { "id" });
    expectReadGolden<UserConnectionEmailRow>(
        file, "UserConnectionEmailRow", { "id", "user_id", "email", "created_at" });
    expectReadGolden<ConnectionEmailRecord>(file, "ConnectionEmailRecord", { "user_id" });
    expectReadGolden<ProfileRecord>(file, "ProfileRecord", { "id" });
    expectReadGolden<UserRow>(file, "UserRow", {});
    EXPECT_EQ(RecordCoding::keys<UserRow>().size(), 58);
}

TEST(PeopleRecordsTest, ProfileRowEqualityAndHashTellEmptyFromFalse)
{
    const ProfileRow row = profile();
    ProfileRow otherPicture = row;
    otherPicture.profilePictureUrl = "https://example.org/other.png";
    ProfileRow noPicture = row;
    noPicture.profilePictureUrl.reset();
    ProfileRow hidden = row;
    hidden.isDiscoverable = false;
    ProfileRow unknown = row;
    unknown.isDiscoverable.reset();

    EXPECT_TRUE(row == profile());
    EXPECT_EQ(qHash(row), qHash(profile()));
    for (const ProfileRow* different : { &otherPicture, &noPicture }) {
        EXPECT_FALSE(row == *different);
        EXPECT_NE(qHash(row), qHash(*different));
        EXPECT_EQ(row.id, different->id);
    }
    EXPECT_FALSE(hidden == unknown);
    EXPECT_NE(qHash(hidden), qHash(unknown));
}

TEST(PeopleRecordsTest, AProfilesRowIsReadDifferentlyByTheTwoRecords)
{
    QJsonObject row = backendRow("ProfileRecord");
    row.insert("connection_email", QJsonValue::Null);
    row.insert("is_discoverable", true);

    const Result<ProfileRow> asRow = ProfileRow::fromJson(row);
    const Result<ProfileRecord> asRecord = ProfileRecord::fromJson(row);
    ASSERT_TRUE(asRow.ok() && asRecord.ok());
    EXPECT_FALSE(asRow->connectionEmail);
    EXPECT_EQ(asRecord->email, "email value");
}

TEST(PeopleRecordsTest, UserRowTypesAreChecked)
{
    QJsonObject row = backendRow("UserRow");
    row.insert("id", "00000001-abcd-4ef0-9abc-def000000001");
    row.insert("email", "someone@example.org");
    EXPECT_TRUE(UserRow::fromJson(row).ok());

    row.insert("show_tasks", "true");
    const Result<UserRow> wrong = UserRow::fromJson(row);
    ASSERT_FALSE(wrong.ok());
    EXPECT_THAT(wrong.error().message.toStdString(), ::testing::HasSubstr("\"show_tasks\""));

    const Result<UserRow> empty = UserRow::fromJson(QJsonObject { { "id", "x" } });
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(emptyFields(*empty).size(), 58);
}

TEST(PeopleRecordsTest, PreferenceUpdateSendsTheColumnsItNames)
{
    UserUpdatePayload dashboard { .id = QUuid("5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c"),
        .columns = { "default_dashboard" } };
    dashboard.values.defaultDashboard = "calendar";
    dashboard.values.theme = "dark";
    EXPECT_EQ(dashboard.toJson(),
        (QJsonObject {
            { "id", "5C0B9D5E-8A3F-4C1E-9B2A-0D4E6F8A1B3C" }, { "default_dashboard", "calendar" } }))
        << "a value whose column is not named stays out";

    UserUpdatePayload appearance { .id = dashboard.id,
        .columns = { "sidebar_background_colors", "sidebar_background_image_url",
            "sidebar_background_image_opacity" } };
    appearance.values.sidebarBackgroundColors = R"([{"hex":"#112233","opacity":1}])";
    appearance.values.sidebarBackgroundImageOpacity = 0.0;
    const QJsonObject sent = appearance.toJson();
    EXPECT_EQ(sent.size(), 4);
    EXPECT_EQ(sent.value("sidebar_background_image_opacity"), 0.0);
    EXPECT_TRUE(sent.contains("sidebar_background_image_url"));
    EXPECT_TRUE(sent.value("sidebar_background_image_url").isNull()) << "a cleared picture goes as null";
}
