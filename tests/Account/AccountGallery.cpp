#include "CannedBackend.h"
#include "RecordingUrlOpener.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Support/RunToEnd.h"

#include "Veyrune/Account/AuthView.h"
#include "Veyrune/Account/ConnectionsPreferencesView.h"
#include "Veyrune/Account/State/AuthState.h"
#include "Veyrune/Account/State/ConnectionsState.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

namespace {

QList<QUrl> nowhere;

std::unique_ptr<AuthView> signInScreen(UiEnvironment& ui)
{
    return std::make_unique<AuthView>(ui.env(), std::make_unique<RecordingUrlOpener>(&nowhere));
}

const GalleryRegistration signIn { { QStringLiteral("sign-in"), QSize(640, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto view = signInScreen(ui);
        view->state().setEmail(QStringLiteral("ann.lee@example.com"));
        view->state().setPassword(QStringLiteral("correct horse"));
        return view;
    } } };

// Creating an account whose confirmation differs: the button waits, unexplained.
const GalleryRegistration signUp { { QStringLiteral("sign-up"), QSize(640, 820),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto view = signInScreen(ui);
        AuthState& state = view->state();
        state.setEmailAuthType(EmailAuthType::SignUp);
        state.setEmail(QStringLiteral("ann@example.com"));
        state.setPassword(QStringLiteral("correct horse"));
        state.setConfirmPassword(QStringLiteral("correct house"));
        return view;
    } } };

const QByteArray cannedAddresses = R"([
    {"id":"8C2A3E1B-0B1D-4F4C-9D7C-1B8E2F3A4C5D","user_id":"0F8FAD5B-D9CB-469F-A165-70867728950E",
     "email":"ann.lee@work.example","created_at":"2026-02-01T09:00:00Z"},
    {"id":"9D3B4F2C-1C2E-4A5D-8E8D-2C9F3A4B5D6E","user_id":"0F8FAD5B-D9CB-469F-A165-70867728950E",
     "email":"ann@climbing-club.example","created_at":"2026-02-10T18:30:00Z"}])";

const QByteArray cannedGoalInvites = R"([{"id":"1A2B3C4D-0000-4000-8000-000000000001",
    "goal_id":"1A2B3C4D-0000-4000-8000-0000000000A1","goal_title":"Run a half marathon",
    "inviter_display_name":"Ben Okafor","inviter_email":"ben@example.com","invited_role":"participant",
    "invite_token":"t1","expires_at":"2026-03-09T09:00:00Z","created_at":"2026-03-01T09:00:00Z"}])";

const QByteArray cannedHabitInvites = R"([{"id":"1A2B3C4D-0000-4000-8000-000000000002",
    "goal_id":"1A2B3C4D-0000-4000-8000-0000000000A2","goal_title":"Read 20 pages a day",
    "inviter_display_name":null,"inviter_email":"chloe@example.com","invited_role":"viewer",
    "invite_token":"t2","expires_at":"2026-03-09T09:00:00Z","created_at":"2026-03-01T10:00:00Z"}])";

const QByteArray cannedTeams = R"([{"id":"1A2B3C4D-0000-4000-8000-000000000003","team_name":"Design crew",
    "inviter_display_name":"Dana Ruiz","inviter_email":"dana@example.com","role":"member"}])";

const QByteArray cannedEvents = R"([{"invite_id":"1A2B3C4D-0000-4000-8000-000000000004","role":"contributor",
    "event_title":"Spring offsite","event_location":"Harbour Hall, Room 4","inviter_name":"Eli Novak",
    "inviter_email":"eli@example.com"}])";

const QByteArray cannedAttendance = R"([{"invite_id":"1A2B3C4D-0000-4000-8000-000000000005",
    "event_title":"Book club","event_location":null,"inviter_name":"Fay Liu","inviter_email":null}])";

// The Connections tab over a stand-in backend that answers at once, so the
// picture shows what a loaded tab looks like.
class ConnectionsStage : public QWidget
{
public:
    enum class Teams { Answer, Fail };

    ConnectionsStage(UiEnvironment& ui, Teams teams)
    {
        m_backend.answer(QStringLiteral("/rest/v1/user_connection_emails"), cannedAddresses);
        m_backend.answer(QStringLiteral("/rest/v1/v_pending_goal_partner_invites"), cannedGoalInvites);
        m_backend.answer(QStringLiteral("/rest/v1/v_pending_task_partner_invites"), "[]");
        m_backend.answer(QStringLiteral("/rest/v1/v_pending_habit_partner_invites"), cannedHabitInvites);
        if (teams == Teams::Answer)
            m_backend.answer(QStringLiteral("/rest/v1/v_team_members"), cannedTeams);
        else
            m_backend.answer(QStringLiteral("/rest/v1/v_team_members"),
                R"({"code":"57014","message":"The server is busy; try again in a moment."})", 503);
        m_backend.answer(QStringLiteral("/rest/v1/v_pending_event_partner_invites"), cannedEvents);
        m_backend.answer(QStringLiteral("/rest/v1/v_pending_appointment_partner_invites"), "[]");
        m_backend.answer(QStringLiteral("/rest/v1/v_pending_event_attendee_invitations"), cannedAttendance);
        m_backend.answer(QStringLiteral("/rest/v1/v_pending_appointment_attendee_invitations"), "[]");

        auto sessions = std::make_shared<MemorySessionStore>();
        const QJsonObject session { { "access_token", "gallery" }, { "refresh_token", "gallery" },
            { "expires_in", 3600 },
            { "user",
                QJsonObject {
                    { "id", "0F8FAD5B-D9CB-469F-A165-70867728950E" }, { "email", "ann@example.com" } } } };
        runToEnd(sessions->save(QJsonDocument(session).toJson()));
        m_client = std::make_unique<BackendClient>(m_backend.url(), QStringLiteral("anon"), sessions);
        runToEnd(m_client->auth().restoreSession());
        m_sync
            = std::make_unique<SyncService>(ui.context(), ui.syncing(), ui.defaults(), *m_client, m_registry);
        AppEnvironment& env = ui.env();
        m_env = std::make_unique<AppEnvironment>(AppEnvironment { env.modelContext, *m_sync, *m_client,
            env.defaults, env.notices, env.localNotifications, env.theme, env.images, env.timers,
            env.prompter, env.reminders, env.timeCache, env.appLauncher, env.shortcuts });
        m_view = new ConnectionsPreferencesView(*m_env, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
    }

    ~ConnectionsStage() override { delete m_view; }

private:
    CannedBackend m_backend;
    std::unique_ptr<BackendClient> m_client;
    SyncRegistry m_registry;
    std::unique_ptr<SyncService> m_sync;
    std::unique_ptr<AppEnvironment> m_env;
    ConnectionsPreferencesView* m_view = nullptr;
};

const GalleryRegistration connections { { QStringLiteral("connections-tab"), QSize(640, 980),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<ConnectionsStage>(ui, ConnectionsStage::Teams::Answer);
    },
    [](const QWidget& shown) {
        const auto* view = shown.findChild<ConnectionsPreferencesView*>();
        return view && !view->state().isLoadingInvites() && view->state().rows().size() == 5;
    } } };

// One of the six lists cannot be read on the first visit: none is shown, and
// the error line says why.
const GalleryRegistration failedInvitations { { QStringLiteral("pending-invitations-failed"), QSize(640, 560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<ConnectionsStage>(ui, ConnectionsStage::Teams::Fail);
    },
    [](const QWidget& shown) {
        const auto* view = shown.findChild<ConnectionsPreferencesView*>();
        return view && !view->state().isLoadingInvites() && view->state().invitesError().has_value();
    } } };

} // namespace
