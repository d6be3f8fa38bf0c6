#include "ModelRoundTrip.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAppRef.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentCategory.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalAppointmentNotification.h"
#include "Veyrune/Models/LocalAppointmentShortcut.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalAppointmentTag.h"
#include "Veyrune/Models/LocalAppointmentTimerSession.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Models/LocalFeatureRequestVote.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalHabitCategory.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitMood.h"
#include "Veyrune/Models/LocalHabitNotification.h"
#include "Veyrune/Models/LocalHabitTag.h"
#include "Veyrune/Models/LocalHabitTimerSession.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyCategory.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalOdysseyTag.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderCategory.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Models/LocalReminderTag.h"
#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"
#include "Veyrune/Models/LocalTimeBlock.h"

// Every model of the appointment, habit, odyssey, team, reminder, feature-request
// and time-block families: declared defaults, what its initialiser stores, and
// every attribute through a save and a reopen of the store.
namespace {

using namespace ModelRoundTrip;

template <typename T>
RoundTripRow storeOnly()
{
    return row<T>([] { return std::make_unique<T>(); }, {});
}

template <typename T>
RoundTripRow link(const char* parentId, const char* targetId)
{
    return row<T>([] { return std::make_unique<T>(firstId, secondId, std::nullopt); },
        { { "compoundId", twoIdKey }, { parentId, firstId }, { targetId, secondId },
            { "createdAt", QVariant() } });
}

// A per-user link of an appointment: the user's id is the key's third part.
template <typename T>
RoundTripRow userLink(const char* targetId)
{
    return row<T>([] { return std::make_unique<T>(firstId, secondId, thirdId, someStart); },
        { { "compoundId", twoIdKey + QStringLiteral("_0A0B0C0D-1E1F-4A2B-9C3D-4E5F6A7B8C9D") },
            { "appointmentId", firstId }, { targetId, secondId }, { "userId", thirdId },
            { "createdAt", someStart } });
}

QVariantMap stamped(QVariantMap values)
{
    values.insert(QStringLiteral("createdAt"), pinnedNow);
    values.insert(QStringLiteral("updatedAt"), pinnedNow);
    return values;
}

std::vector<RoundTripRow> rows()
{
    return {
        row<LocalTimeBlock>(
            [] {
                return std::make_unique<LocalTimeBlock>(firstId, secondId, QStringLiteral("appointment"),
                    someStart, someStart.addSecs(1800), 2, 3, someStart.addDays(-1), false);
            },
            { { "localId", firstId }, { "entityId", secondId }, { "entityType", "appointment" },
                { "startDate", someStart }, { "endDate", someStart.addSecs(1800) }, { "blockIndex", 2 },
                { "totalBlocks", 3 }, { "updatedAt", someStart.addDays(-1) }, { "pending", false } }),
        row<LocalAppointment>(
            [] {
                return std::make_unique<LocalAppointment>(firstId, QStringLiteral("Dentist"), std::nullopt,
                    QStringLiteral("Clinic"), QStringLiteral("Ada, Bo"));
            },
            { { "localId", firstId }, { "title", "Dentist" }, { "desc", QVariant() },
                { "location", "Clinic" }, { "attendees", "Ada, Bo" }, { "updatedAt", pinnedNow } }),
        row<LocalAppointmentStep>(
            [] {
                return std::make_unique<LocalAppointmentStep>(
                    firstId, secondId, QStringLiteral("Bring card"), 3);
            },
            { { "localId", firstId }, { "appointmentId", secondId }, { "title", "Bring card" },
                { "order", 3 }, { "completed", false }, { "priority", QVariant() }, { "dueDate", QVariant() },
                { "status", "notStarted" }, { "updatedAt", pinnedNow }, { "pending", true } }),
        userLink<LocalAppointmentCategory>("categoryId"),
        userLink<LocalAppointmentTag>("tagId"),
        row<LocalAppointmentNote>(
            [] {
                return std::make_unique<LocalAppointmentNote>(firstId, QStringLiteral("Agenda"), true,
                    secondId, NoteAuthor { thirdId, QStringLiteral("Ada"), std::nullopt, std::nullopt },
                    someStart, someStart.addSecs(60), std::nullopt);
            },
            { { "localId", firstId }, { "text", "Agenda" }, { "isContributorsOnly", true },
                { "appointmentId", secondId }, { "authorUserId", thirdId }, { "authorName", "Ada" },
                { "authorEmail", QVariant() }, { "authorProfilePictureUrl", QVariant() },
                { "createdAt", someStart }, { "updatedAt", someStart.addSecs(60) },
                { "lastSeenAt", QVariant() } }),
        row<LocalAppointmentNotification>(
            [] {
                return std::make_unique<LocalAppointmentNotification>(
                    firstId, secondId, thirdId, true, NotificationTiming::tenMinutes, false);
            },
            stamped({ { "localId", firstId }, { "appointmentId", secondId }, { "userId", thirdId },
                { "isEnabled", true }, { "timingRawValue", "10_minutes" }, { "hasAlarm", false },
                { "pending", true } })),
        row<LocalAppointmentAppRef>(
            [] {
                return std::make_unique<LocalAppointmentAppRef>(firstId, secondId, thirdId,
                    QStringLiteral("Editor"), QStringLiteral("editor.desktop"),
                    QStringLiteral("org.example.Editor"));
            },
            stamped({ { "localId", firstId }, { "appointmentId", secondId }, { "userId", thirdId },
                { "appName", "Editor" }, { "appPath", "editor.desktop" },
                { "bundleIdentifier", "org.example.Editor" } })),
        storeOnly<LocalAppointmentShortcut>(),
        storeOnly<LocalAppointmentTimerSession>(),
        row<LocalAppointmentAttendee>(
            [] {
                return std::make_unique<LocalAppointmentAttendee>(firstId, secondId, std::nullopt,
                    QStringLiteral("Bo"), QStringLiteral("bo@b.test"), std::nullopt, std::nullopt,
                    QStringLiteral("vip"));
            },
            stamped({ { "localId", firstId }, { "appointmentId", secondId }, { "userId", QVariant() },
                { "name", "Bo" }, { "email", "bo@b.test" }, { "phone", QVariant() },
                { "mailingAddress", QVariant() }, { "note", "vip" }, { "invitedAt", pinnedNow } })),
        row<LocalTeam>(
            [] {
                return std::make_unique<LocalTeam>(firstId, secondId, QStringLiteral("Crew"), std::nullopt);
            },
            stamped({ { "localId", firstId }, { "ownerId", secondId }, { "name", "Crew" },
                { "desc", QVariant() }, { "pending", true } })),
        row<LocalTeamMember>(
            [] {
                return std::make_unique<LocalTeamMember>(firstId, secondId, thirdId,
                    QStringLiteral("a@b.test"), QStringLiteral("viewer"), QStringLiteral("pending"),
                    secondId);
            },
            stamped({ { "localId", firstId }, { "teamId", secondId }, { "userId", thirdId },
                { "email", "a@b.test" }, { "role", "viewer" }, { "status", "pending" },
                { "invitedBy", secondId }, { "pending", true } })),
        row<LocalOdyssey>(
            [] {
                return std::make_unique<LocalOdyssey>(
                    firstId, QStringLiteral("Coast"), QStringLiteral("Walk it"));
            },
            { { "localId", firstId }, { "title", "Coast" }, { "desc", "Walk it" }, { "updatedAt", pinnedNow },
                { "status", "not_started" } }),
        row<LocalOdysseyNote>(
            [] {
                return std::make_unique<LocalOdysseyNote>(firstId, QStringLiteral("Day one"), secondId,
                    std::nullopt, QStringLiteral("Ada"), QStringLiteral("ada@b.test"), std::nullopt);
            },
            stamped({ { "localId", firstId }, { "text", "Day one" }, { "odysseyId", secondId },
                { "authorUserId", QVariant() }, { "authorName", "Ada" }, { "authorEmail", "ada@b.test" },
                { "authorProfilePictureUrl", QVariant() }, { "lastSeenAt", QVariant() } })),
        link<LocalOdysseyCategory>("odysseyId", "categoryId"),
        link<LocalOdysseyTag>("odysseyId", "tagId"),
        row<LocalOdysseyItem>(
            [] {
                return std::make_unique<LocalOdysseyItem>(
                    firstId, secondId, thirdId, QStringLiteral("habit"), 4);
            },
            stamped({ { "localId", firstId }, { "odysseyId", secondId }, { "itemId", thirdId },
                { "itemType", "habit" }, { "orderIndex", 4 } })),
        row<LocalHabit>(
            [] {
                return std::make_unique<LocalHabit>(
                    firstId, QStringLiteral("Run"), std::nullopt, HabitType::negative);
            },
            stamped({ { "localId", firstId }, { "title", "Run" }, { "desc", QVariant() },
                { "habitTypeRaw", "negative" } })),
        row<LocalHabitLog>(
            [] { return std::make_unique<LocalHabitLog>(firstId, secondId, thirdId, someStart); },
            stamped({ { "localId", firstId }, { "habitId", secondId }, { "userId", thirdId },
                { "logDate", someStart.toLocalTime().date().startOfDay() } })),
        storeOnly<LocalHabitMood>(),
        row<LocalHabitNotification>(
            [] {
                return std::make_unique<LocalHabitNotification>(
                    firstId, secondId, thirdId, true, NotificationTiming::oneHour, true);
            },
            stamped({ { "localId", firstId }, { "habitId", secondId }, { "userId", thirdId },
                { "isEnabled", true }, { "timingRawValue", "1_hour" }, { "hasAlarm", true },
                { "pending", true } })),
        link<LocalHabitCategory>("habitId", "categoryId"),
        link<LocalHabitTag>("habitId", "tagId"),
        storeOnly<LocalHabitTimerSession>(),
        row<LocalHabitApp>(
            [] {
                return std::make_unique<LocalHabitApp>(firstId, secondId, QStringLiteral("Editor"),
                    QStringLiteral("editor.desktop"), std::nullopt);
            },
            stamped({ { "localId", firstId }, { "habitId", secondId }, { "appName", "Editor" },
                { "appPath", "editor.desktop" }, { "bundleIdentifier", QVariant() } })),
        storeOnly<LocalParticipantHabitSettings>(),
        row<LocalParticipantHabitSettings>(
            [] { return std::make_unique<LocalParticipantHabitSettings>(firstId, secondId); },
            stamped({ { "habitId", firstId }, { "userId", secondId } })),
        row<LocalFeatureRequest>(
            [] {
                return std::make_unique<LocalFeatureRequest>(firstId, secondId, QStringLiteral("Dark mode"),
                    QStringLiteral("Please"), QStringLiteral("planned"), someStart, someStart.addSecs(60));
            },
            { { "localId", firstId }, { "userId", secondId }, { "title", "Dark mode" }, { "desc", "Please" },
                { "status", "planned" }, { "createdAt", someStart },
                { "updatedAt", someStart.addSecs(60) } }),
        storeOnly<LocalFeatureRequestVote>(),
        row<LocalReminder>(
            [] {
                return std::make_unique<LocalReminder>(
                    firstId, QStringLiteral("Call"), someStart, std::nullopt, QStringLiteral("Office"));
            },
            stamped({ { "localId", firstId }, { "title", "Call" }, { "targetDate", someStart },
                { "desc", QVariant() }, { "location", "Office" } })),
        row<LocalReminderNotification>(
            [] {
                return std::make_unique<LocalReminderNotification>(
                    firstId, secondId, thirdId, false, NotificationTiming::custom, false);
            },
            stamped({ { "localId", firstId }, { "reminderId", secondId }, { "userId", thirdId },
                { "isEnabled", false }, { "timingRawValue", "custom" }, { "hasAlarm", false },
                { "pending", true } })),
        link<LocalReminderCategory>("reminderId", "categoryId"),
        link<LocalReminderTag>("reminderId", "tagId"),
    };
}

class ItemFamiliesRoundTrip : public testing::TestWithParam<RoundTripRow>
{ };

TEST_P(ItemFamiliesRoundTrip, DefaultsInitialiserAndEveryPropertySurviveAReopen)
{
    GetParam().run();
}

INSTANTIATE_TEST_SUITE_P(Models, ItemFamiliesRoundTrip, testing::ValuesIn(rows()), rowName);

} // namespace
