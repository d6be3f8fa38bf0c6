#include "ModelRoundTrip.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAppRef.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventCategory.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Models/LocalEventShortcut.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalEventTimerSession.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskAppRef.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Models/LocalTimerSession.h"

// Every model of the goal, task and event families: declared defaults, what its
// initialiser stores, and every attribute through a save and a reopen of the store.
namespace {

using namespace ModelRoundTrip;

const QString threeIdKey = twoIdKey + QStringLiteral("_0A0B0C0D-1E1F-4A2B-9C3D-4E5F6A7B8C9D");

QVariantMap stamped(QVariantMap values)
{
    values.insert(QStringLiteral("createdAt"), pinnedNow);
    values.insert(QStringLiteral("updatedAt"), pinnedNow);
    return values;
}

template <typename T>
RoundTripRow schedulable()
{
    return row<T>([] { return std::make_unique<T>(firstId, QStringLiteral("Run"), std::nullopt); },
        { { "localId", firstId }, { "title", "Run" }, { "desc", QVariant() }, { "updatedAt", pinnedNow },
            { "status", "todo" } });
}

template <typename T>
RoundTripRow step(const char* parentId, std::optional<qint64> order)
{
    return row<T>(
        [order] { return std::make_unique<T>(firstId, secondId, QStringLiteral("Stretch"), order); },
        { { "localId", firstId }, { parentId, secondId }, { "title", "Stretch" }, { "completed", false },
            { "order", order ? QVariant(*order) : QVariant() }, { "priority", QVariant() },
            { "dueDate", QVariant() }, { "status", "notStarted" }, { "updatedAt", pinnedNow },
            { "pending", true } });
}

template <typename T>
RoundTripRow link(const char* parentId, const char* targetId)
{
    return row<T>([] { return std::make_unique<T>(firstId, secondId, someStart); },
        { { "compoundId", twoIdKey }, { parentId, firstId }, { targetId, secondId },
            { "createdAt", someStart } });
}

template <typename T>
RoundTripRow userLink(const char* targetId)
{
    return row<T>([] { return std::make_unique<T>(firstId, secondId, thirdId, std::nullopt); },
        { { "compoundId", threeIdKey }, { "eventId", firstId }, { targetId, secondId }, { "userId", thirdId },
            { "createdAt", QVariant() } });
}

template <typename T>
RoundTripRow note(const char* parentId)
{
    return row<T>(
        [] {
            return std::make_unique<T>(firstId, QStringLiteral("Hello"), secondId, thirdId,
                QStringLiteral("Ann"), std::nullopt, QStringLiteral("https://example.test/ann.png"));
        },
        stamped({ { "localId", firstId }, { "text", "Hello" }, { parentId, secondId },
            { "authorUserId", thirdId }, { "authorName", "Ann" }, { "authorEmail", QVariant() },
            { "authorProfilePictureUrl", "https://example.test/ann.png" }, { "lastSeenAt", QVariant() } }));
}

template <typename T>
RoundTripRow notification(const char* parentId)
{
    return row<T>(
        [] {
            return std::make_unique<T>(firstId, secondId, thirdId, true, NotificationTiming::oneHour, true);
        },
        stamped(
            { { "localId", firstId }, { parentId, secondId }, { "userId", thirdId }, { "isEnabled", true },
                { "timingRawValue", "1_hour" }, { "hasAlarm", true }, { "pending", true } }));
}

template <typename T>
RoundTripRow appRef(const char* parentId)
{
    return row<T>(
        [] {
            return std::make_unique<T>(firstId, secondId, QStringLiteral("Editor"),
                QStringLiteral("/usr/share/applications/editor.desktop"), std::nullopt);
        },
        stamped({ { "localId", firstId }, { parentId, secondId }, { "appName", "Editor" },
            { "appPath", "/usr/share/applications/editor.desktop" }, { "bundleIdentifier", QVariant() } }));
}

template <typename T>
RoundTripRow singleItemSession(const char* parentId)
{
    return row<T>([] { return std::make_unique<T>(secondId, thirdId, someStart); },
        stamped({ { parentId, secondId }, { "userId", thirdId }, { "startedAt", someStart } }));
}

std::vector<RoundTripRow> rows()
{
    return {
        schedulable<LocalGoal>(),
        schedulable<LocalTask>(),
        row<LocalEvent>(
            [] {
                return std::make_unique<LocalEvent>(firstId, QStringLiteral("Standup"),
                    QStringLiteral("Daily"), std::nullopt, QStringLiteral("Ann, Bo"));
            },
            { { "localId", firstId }, { "title", "Standup" }, { "desc", "Daily" }, { "location", QVariant() },
                { "attendees", "Ann, Bo" }, { "updatedAt", pinnedNow } }),
        step<LocalStep>("goalId", 3),
        step<LocalTaskStep>("taskId", std::nullopt),
        step<LocalEventStep>("eventId", 1),
        row<LocalCategory>(
            [] {
                return std::make_unique<LocalCategory>(
                    firstId, QStringLiteral("Work"), QStringLiteral("#FF0000"), std::nullopt);
            },
            { { "localId", firstId }, { "name", "Work" }, { "colorHex", "#FF0000" },
                { "updatedAt", QVariant() } }),
        row<LocalTag>(
            [] {
                return std::make_unique<LocalTag>(
                    firstId, QStringLiteral("deep"), std::nullopt, secondId, someStart);
            },
            { { "localId", firstId }, { "name", "deep" }, { "color", QVariant() }, { "userId", secondId },
                { "updatedAt", someStart } }),
        link<LocalGoalTag>("goalId", "tagId"),
        link<LocalGoalCategory>("goalId", "categoryId"),
        link<LocalTaskTag>("taskId", "tagId"),
        link<LocalTaskCategory>("taskId", "categoryId"),
        userLink<LocalEventCategory>("categoryId"),
        userLink<LocalEventTag>("tagId"),
        note<LocalNote>("goalId"),
        note<LocalHabitNote>("habitId"),
        note<LocalTaskNote>("taskId"),
        row<LocalEventNote>(
            [] {
                return std::make_unique<LocalEventNote>(firstId, QStringLiteral("Bring slides"), true,
                    secondId, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
            },
            stamped({ { "localId", firstId }, { "text", "Bring slides" }, { "isContributorsOnly", true },
                { "eventId", secondId }, { "authorUserId", QVariant() }, { "lastSeenAt", QVariant() } })),
        row<LocalNoteAttachment>(
            [] {
                return std::make_unique<LocalNoteAttachment>(firstId, secondId, thirdId,
                    QStringLiteral("talk.mov"), QStringLiteral("u/talk.mov"), Q_INT64_C(5368709120),
                    QStringLiteral("video/quicktime"), QStringLiteral("mov"), 3665, 1920, 1080,
                    QStringLiteral("u/talk.jpg"), QStringLiteral("pending"));
            },
            stamped({ { "localId", firstId }, { "noteId", secondId }, { "userId", thirdId },
                { "fileName", "talk.mov" }, { "filePath", "u/talk.mov" },
                { "fileSize", Q_INT64_C(5368709120) }, { "mimeType", "video/quicktime" },
                { "fileExtension", "mov" }, { "videoDurationSeconds", 3665 }, { "videoWidth", 1920 },
                { "videoHeight", 1080 }, { "thumbnailPath", "u/talk.jpg" },
                { "moderationStatus", "pending" } })),
        row<LocalParticipantSettings>(
            [] { return std::make_unique<LocalParticipantSettings>(firstId, secondId, thirdId); },
            stamped({ { "localId", firstId }, { "goalId", secondId }, { "userId", thirdId } })),
        row<LocalParticipantProgress>(
            [] {
                return std::make_unique<LocalParticipantProgress>(
                    firstId, secondId, thirdId, firstId, true, QStringLiteral("Done early"));
            },
            stamped({ { "localId", firstId }, { "goalId", secondId }, { "userId", thirdId },
                { "stepId", firstId }, { "completed", true }, { "completedAt", pinnedNow },
                { "personalNotes", "Done early" } })),
        row<LocalParticipantProgress>(
            [] {
                return std::make_unique<LocalParticipantProgress>(
                    firstId, secondId, thirdId, std::nullopt, false, std::nullopt);
            },
            stamped({ { "stepId", QVariant() }, { "completed", false }, { "completedAt", QVariant() },
                { "personalNotes", QVariant() } })),
        notification<LocalGoalNotification>("goalId"),
        notification<LocalTaskNotification>("taskId"),
        notification<LocalEventNotification>("eventId"),
        row<LocalTimerSession>(
            [] {
                return std::make_unique<LocalTimerSession>(
                    firstId, std::nullopt, secondId, std::nullopt, thirdId, someStart);
            },
            stamped({ { "localId", firstId }, { "goalId", QVariant() }, { "taskId", secondId },
                { "habitId", QVariant() }, { "userId", thirdId }, { "startedAt", someStart } })),
        singleItemSession<LocalEventTimerSession>("eventId"),
        row<LocalTimelineSettings>(
            [] { return std::make_unique<LocalTimelineSettings>(secondId); }, { { "userId", secondId } }),
        row<LocalEntityTypeColor>(
            [] {
                return std::make_unique<LocalEntityTypeColor>(
                    QStringLiteral("Goal"), QStringLiteral("#00ff00"));
            },
            { { "entityType", "goal" }, { "colorHex", "#00ff00" } }),
        appRef<LocalGoalAppRef>("goalId"),
        appRef<LocalTaskAppRef>("taskId"),
        row<LocalEventAppRef>(
            [] {
                return std::make_unique<LocalEventAppRef>(firstId, secondId, thirdId,
                    QStringLiteral("Terminal"), QStringLiteral("terminal.desktop"),
                    QStringLiteral("org.example.Terminal"));
            },
            stamped({ { "localId", firstId }, { "eventId", secondId }, { "userId", thirdId },
                { "appName", "Terminal" }, { "appPath", "terminal.desktop" },
                { "bundleIdentifier", "org.example.Terminal" } })),
        row<LocalEventShortcut>([] { return std::make_unique<LocalEventShortcut>(); }, {}),
        row<LocalEventAttendee>(
            [] {
                return std::make_unique<LocalEventAttendee>(firstId, secondId, std::nullopt,
                    QStringLiteral("Ann"), QStringLiteral("ann@example.test"), std::nullopt, std::nullopt,
                    QStringLiteral("vegetarian"));
            },
            stamped({ { "localId", firstId }, { "eventId", secondId }, { "userId", QVariant() },
                { "name", "Ann" }, { "email", "ann@example.test" }, { "phone", QVariant() },
                { "mailingAddress", QVariant() }, { "note", "vegetarian" }, { "invitedAt", pinnedNow },
                { "respondedAt", QVariant() }, { "serverId", QVariant() } })),
    };
}

class GoalTaskEventRoundTrip : public testing::TestWithParam<RoundTripRow>
{ };

TEST_P(GoalTaskEventRoundTrip, DefaultsInitialiserAndEveryPropertySurviveAReopen)
{
    GetParam().run();
}

INSTANTIATE_TEST_SUITE_P(Models, GoalTaskEventRoundTrip, testing::ValuesIn(rows()), rowName);

} // namespace
