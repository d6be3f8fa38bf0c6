#include "RecordTestSupport.h"

#include "Veyrune/Backend/AttendeeRows.h"
#include "Veyrune/Backend/ContributorNoteRows.h"
#include "Veyrune/Backend/DatedItemColumns.h"
#include "Veyrune/Backend/DatedItemKeys.h"
#include "Veyrune/Backend/DatedItemNotices.h"
#include "Veyrune/Backend/TrackedStepRows.h"

#include <QTimeZone>

namespace {

const QString file = QStringLiteral("dated_item_records.json");

QJsonObject backendRow(const QString& record)
{
    return goldenObject(file, record, QStringLiteral("backend"));
}

QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(DatedItemRecordsTest, GoldenRowsOfBothKindsDecodeEncodeAndRoundTrip)
{
    expectReadGolden<RemoteDatedItemDTO>(
        file, "RemoteDatedItemDTO", { "id", "user_id", "title", "created_at", "updated_at" });
    expectEncodesGolden<DatedItemUpload>(file, "DatedItemUpload");
    expectTwoWayGolden<TrackedStepRowOf<EventKeys>>(
        file, "EventStepRow", { "id", "event_id", "title", "completed", "updated_at" });
    expectTwoWayGolden<TrackedStepRowOf<AppointmentKeys>>(
        file, "AppointmentStepRow", { "id", "appointment_id", "title", "completed", "updated_at" });
    expectEncodesGolden<AttendeeColumnsOf<EventKeys>>(file, "EventAttendeeColumns");
    expectEncodesGolden<AttendeeColumnsOf<AppointmentKeys>>(file, "AppointmentAttendeeColumns");
    expectReadGolden<RemoteAttendeeRowOf<EventKeys>>(file, "EventAttendeeRow",
        { "id", "event_id", "name", "rsvp_status", "invited_at", "created_at", "updated_at" });
    expectReadGolden<RemoteAttendeeRowOf<AppointmentKeys>>(file, "AppointmentAttendeeRow",
        { "id", "appointment_id", "name", "rsvp_status", "invited_at", "created_at", "updated_at" });
    expectTwoWayGolden<ContributorNoteRowOf<EventKeys>>(
        file, "EventNoteRow", { "id", "event_id", "author_user_id", "text", "created_at", "updated_at" });
    expectTwoWayGolden<ContributorNoteRowOf<AppointmentKeys>>(file, "AppointmentNoteRow",
        { "id", "appointment_id", "author_user_id", "text", "created_at", "updated_at" });
}

TEST(DatedItemRecordsTest, TheItemRowKnowsWhenTheItemIsGone)
{
    QJsonObject row = backendRow(QStringLiteral("RemoteDatedItemDTO"));
    row.remove(QStringLiteral("deleted_at"));
    Result<RemoteDatedItemDTO> cancelled = RemoteDatedItemDTO::fromJson(row);
    ASSERT_TRUE(cancelled.ok());
    EXPECT_EQ(cancelled->goneAt(), cancelled->cancelledAt) << "a cancellation alone marks it gone";
    row.remove(QStringLiteral("cancelled_at"));
    EXPECT_FALSE(RemoteDatedItemDTO::fromJson(row)->goneAt());
    const Result<RemoteDatedItemDTO> both
        = RemoteDatedItemDTO::fromJson(backendRow(QStringLiteral("RemoteDatedItemDTO")));
    ASSERT_NE(both->deletedAt, both->cancelledAt);
    EXPECT_EQ(both->goneAt(), both->deletedAt) << "a deletion wins over a cancellation";
}

// What the backend may send for a timestamp: with or without a fraction,
// "Z" or an offset; a date without a time or a zone is no timestamp.
TEST(DatedItemRecordsTest, TimestampsWithAndWithoutFractionsAndOffsetsDecode)
{
    struct Case
    {
        const char* text;
        std::optional<QDateTime> read;
    };
    const QDateTime ten = QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());
    const Case cases[] = {
        { "2026-03-01T10:00:00Z", ten },
        { "2026-03-01T10:00:00.000Z", ten },
        { "2026-03-01T10:00:00.123456Z", ten.addMSecs(123) },
        { "2026-03-01T12:00:00+02:00", ten },
        { "2026-03-01T06:30:00.5-03:30", ten.addMSecs(500) },
        { "2026-03-01", std::nullopt },
        { "yesterday", std::nullopt },
    };
    for (const Case& c : cases) {
        QJsonObject row = backendRow(QStringLiteral("RemoteDatedItemDTO"));
        row.insert(QStringLiteral("updated_at"), QString::fromLatin1(c.text));
        const Result<RemoteDatedItemDTO> decoded = RemoteDatedItemDTO::fromJson(row);
        EXPECT_EQ(decoded.ok(), c.read.has_value()) << c.text;
        if (decoded && c.read) {
            EXPECT_EQ(decoded->updatedAt, *c.read) << c.text;
        }
    }
}

TEST(DatedItemRecordsTest, CancellationAnswersReadAsRowsKeepTheirAttendees)
{
    // The attendees are no field of the record: read from the bytes field by
    // field, they would be lost.
    const Result<QList<CancelResponseOf<EventKeys>>> rows
        = RowDecoding<CancelResponseOf<EventKeys>>::decode(R"([{
        "event_id": "0c4c2d1e-1111-4222-8333-944455556666", "event_title": "Picnic",
        "cancellation_reason": "Rain", "cancelled_by_name": "Ann",
        "attendees": [ { "name": "Bo", "rsvp_status": "attending" } ] }])",
            QStringLiteral("cancel_event"));
    ASSERT_TRUE(rows.ok()) << rows.error().message.toStdString();
    ASSERT_EQ(rows->size(), 1);
    ASSERT_EQ(rows->first().attendees.size(), 1);
    EXPECT_EQ(rows->first().attendees.first().name, "Bo");
}

TEST(DatedItemRecordsTest, CancellationAnswersOfBothKindsMakeTheirNoticeBodies)
{
    const auto event = CancelResponseOf<EventKeys>::fromJson(parsed(R"({
        "event_id": "0c4c2d1e-1111-4222-8333-944455556666", "event_title": "Picnic",
        "event_start_time": null, "cancellation_reason": "Rain", "cancelled_by_name": "Ann",
        "attendees": [ { "name": "Bo", "rsvp_status": "attending" },
                       { "name": "Cy", "email": "cy@example.test", "user_id": "0c4c2d1e-1111-4222-8333-94445555aaaa",
                         "rsvp_status": "invited" } ] })"));
    ASSERT_TRUE(event.ok()) << event.error().message.toStdString();
    EXPECT_FALSE(event->startDate);
    EXPECT_EQ(event->toJson(), parsed(R"({
        "event_id": "0C4C2D1E-1111-4222-8333-944455556666", "event_title": "Picnic",
        "cancellation_reason": "Rain", "cancelled_by_name": "Ann",
        "attendees": [ { "name": "Bo", "rsvp_status": "attending" },
                       { "name": "Cy", "email": "cy@example.test", "user_id": "0C4C2D1E-1111-4222-8333-94445555AAAA",
                         "rsvp_status": "invited" } ] })"))
        << "absent values are left out, never null";

    const auto appointment = CancelResponseOf<AppointmentKeys>::fromJson(parsed(R"({
        "appointment_id": "0c4c2d1e-1111-4222-8333-944455556666", "appointment_title": "Dentist",
        "appointment_location": "Main St", "appointment_start_date": "2026-03-01T10:00:00.000Z",
        "reason": "Ill", "cancelled_by_name": "Ann", "cancelled_by_email": "ann@example.test",
        "attendees": [] })"));
    ASSERT_TRUE(appointment.ok()) << appointment.error().message.toStdString();
    EXPECT_EQ(appointment->toJson().value(QStringLiteral("attendees")), QJsonArray())
        << "an empty list is sent";
    EXPECT_EQ(
        appointment->toJson().value(QStringLiteral("appointment_start_date")), "2026-03-01T10:00:00.000Z");

    for (const char* broken : {
             R"({"event_id": "0c4c2d1e-1111-4222-8333-944455556666", "event_title": "P",
                 "cancellation_reason": "R", "cancelled_by_name": "A"})",
             R"({"event_id": "0c4c2d1e-1111-4222-8333-944455556666", "event_title": "P",
                 "cancellation_reason": "R", "cancelled_by_name": "A", "attendees": [ { "email": "x@y.z" } ]})",
         })
        EXPECT_FALSE(CancelResponseOf<EventKeys>::fromJson(parsed(broken)).ok()) << broken;
}

TEST(DatedItemRecordsTest, RescheduleAnswersNeedTheirDatesAndIgnoreExtraKeys)
{
    const char* answer = R"({
        "event_id": "0c4c2d1e-1111-4222-8333-944455556666", "event_title": "Picnic",
        "old_start_date": "2026-03-01T10:00:00Z", "new_start_date": "2026-03-02T10:00:00.250+01:00",
        "reschedule_reason": "", "rescheduled_by_name": "Ann", "unknown": 1,
        "attendees": [ { "name": "Bo", "rsvp_status": "pending" } ] })";
    const auto moved = RescheduleResponseOf<EventKeys>::fromJson(parsed(answer));
    ASSERT_TRUE(moved.ok()) << moved.error().message.toStdString();
    EXPECT_EQ(moved->newStartDate, QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, 250), QTimeZone::utc()));
    const QJsonObject body = moved->toJson();
    EXPECT_FALSE(body.contains(QStringLiteral("event_location")));
    EXPECT_EQ(body.value(QStringLiteral("reschedule_reason")), "") << "an empty reason is still a reason";
    EXPECT_EQ(body.value(QStringLiteral("old_start_date")), "2026-03-01T10:00:00.000Z");

    QJsonObject notADate = parsed(answer);
    notADate.insert(QStringLiteral("old_start_date"), QStringLiteral("last Monday"));
    EXPECT_FALSE(RescheduleResponseOf<EventKeys>::fromJson(notADate).ok());
}

TEST(DatedItemRecordsTest, InviteDetailsKeepTheStartAsTheViewSentIt)
{
    const auto details = InviteDetailsOf<AppointmentKeys>::fromJson(parsed(R"({
        "invite_id": "0c4c2d1e-1111-4222-8333-944455556666",
        "appointment_id": "0c4c2d1e-1111-4222-8333-94445555aaaa", "invitee_email": "bo@example.test",
        "appointment_title": "Dentist", "appointment_start_date": "sometime soon", "token": "t0k" })"));
    ASSERT_TRUE(details.ok()) << details.error().message.toStdString();
    EXPECT_EQ(details->startDate, QStringLiteral("sometime soon"));
    EXPECT_FALSE(details->inviterName);
    EXPECT_FALSE(details->location);
}
