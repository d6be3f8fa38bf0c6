#include "GateTestSupport.h"

#include "Veyrune/App/SharedStore.h"
#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include <gtest/gtest.h>

namespace {
const QUrl NowhereUrl(QStringLiteral("http://127.0.0.1:9"));
} // namespace

GateInstallation::GateInstallation(QUrl backendUrl, std::shared_ptr<SessionStore> sessions)
    : m_sessions(sessions ? std::move(sessions) : std::make_shared<MemorySessionStore>())
{
    auto opened = SharedStore::open(m_dir.filePath(QStringLiteral("default.store")));
    if (!opened)
        ADD_FAILURE() << opened.error().message.toStdString();
    else
        m_container = std::move(opened).value();
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("settings.json")));
    m_client = std::make_unique<BackendClient>(
        backendUrl.isEmpty() ? NowhereUrl : backendUrl, qEnvironmentVariable("VEYRUNE_ANON_KEY"), m_sessions);
    registerSyncDomains(m_registry, nullptr);
    QObject::connect(&m_center, &AppNotices::signedIn, [counts = m_counts] { ++counts->signInsAnnounced; });
    QObject::connect(
        &m_center, &AppNotices::selectionsCleared, [counts = m_counts] { ++counts->selectionsCleared; });
    remakeGate();
}

GateInstallation::~GateInstallation()
{
    m_gate.reset();
}

ModelContext& GateInstallation::context()
{
    return m_container->mainContext();
}

void GateInstallation::remakeGate()
{
    m_gate.reset();
    RootGate::Neighbours neighbours;
    neighbours.makeInviteLinkHandler = [this](ModelContext&) {
        auto handler = std::make_unique<RecordingInviteLinks>();
        handler->urls = m_handledUrls;
        handler->pendingRuns = m_pendingInviteRuns;
        ++m_inviteLinkHandlersMade;
        return handler;
    };
    neighbours.rearmReminders = [rearms = m_reminderRearms] { ++*rearms; };
    neighbours.scheduleGoalReminder
        = [schedule = m_scheduleGoalReminder](LocalGoal& goal, LocalGoalNotification& setting) {
              if (*schedule)
                  (*schedule)(goal, setting);
          };
    m_gate = std::make_unique<RootGate>(
        RootGate::Services { context(), m_syncing, *m_defaults, *m_client, m_center, m_registry },
        std::move(neighbours));
}
