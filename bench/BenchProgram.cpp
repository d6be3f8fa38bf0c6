#include "BenchProgram.h"

#include "Support/OfflineSession.h"
#include "Support/RunToEnd.h"

#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"

#include <QEventLoop>
#include <QThreadPool>

namespace {

std::unique_ptr<ModelContainer> opened(const QString& path)
{
    auto store = SharedStore::open(path);
    if (!store)
        qFatal("%s", qPrintable(store.error().message));
    return std::move(store).value();
}

std::shared_ptr<MemorySessionStore> signedIn(const QUuid& user)
{
    auto sessions = std::make_shared<MemorySessionStore>();
    runToEnd(sessions->save(offlineSession(user)));
    return sessions;
}

} // namespace

void runReady()
{
    QEventLoop loop;
    while (loop.processEvents(QEventLoop::AllEvents)) { }
}

void settle()
{
    runReady();
    QThreadPool::globalInstance()->waitForDone();
    runReady();
}

Surroundings::Surroundings(const QString& folder)
    : folder(folder)
    , defaults(folder + QStringLiteral("/settings.json"))
{
    speaker.available = false;
}

BenchProgram::BenchProgram(Surroundings& around, const QString& storePath)
    : store(opened(storePath))
    , backend(QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), signedIn(around.user))
{
    runToEnd(backend.auth().restoreSession());
    program = std::make_unique<VeyruneApp>(
        VeyruneApp::Installation { *store, around.defaults, backend, around.center, around.server,
            around.speaker, registry, around.prompter, around.folder + QStringLiteral("/images") });
    program->showMainWindow();
}
