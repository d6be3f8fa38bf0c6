#include "Launcher.h"

#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Theme/Prompter.h"

#include <QPointer>

#include <cstdio>

namespace {

constexpr QStringView Tag = u"[VeyruneApp]";

QString cannotOpen()
{
    return QStringLiteral("Veyrune Cannot Open Its Data");
}

} // namespace

Launcher::Launcher(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{ }

Launcher::~Launcher()
{
    m_program.reset();
    m_store.reset();
}

QCoro::Task<bool> Launcher::openStore()
{
    Prompter& prompter = m_options.prompter;
    auto opened = SharedStore::open(m_options.storePath);
    if (opened) {
        m_store = std::move(opened).value();
        co_return true;
    }
    const QString failure = SharedStore::failureText(opened.error());
    std::fprintf(stderr, "%s\n", qPrintable(failure));
    QPointer<Launcher> self(this);
    Prompter::Question question;
    question.title = cannotOpen();
    question.text = QStringLiteral(
        "The file that holds your items on this computer cannot be opened. You can quit and keep it as it "
        "is, or move it aside and start with an empty store: your items then come back from your account "
        "when you sign in, and the old file stays where it was put.");
    question.detail = opened.error().message;
    question.buttons = { { QStringLiteral("Quit"), Prompter::ButtonRole::Reject },
        { QStringLiteral("Move Aside and Start Empty"), Prompter::ButtonRole::Destructive } };
    const int answer = co_await prompter.choose(nullptr, question);
    if (!self || answer != 1)
        co_return false;
    const auto moved = SharedStore::moveAside(m_options.storePath, Clock::now());
    if (!moved) {
        co_await prompter.inform(nullptr, cannotOpen(), moved.error().message);
        co_return false;
    }
    Log::line(Tag, Log::Marker::Repair, QStringLiteral("The unreadable store was moved to ") + *moved);
    auto fresh = SharedStore::open(m_options.storePath);
    if (!fresh) {
        co_await prompter.inform(nullptr, cannotOpen(), SharedStore::failureText(fresh.error()));
        co_return false;
    }
    m_store = std::move(fresh).value();
    co_return true;
}

QCoro::Task<bool> Launcher::start()
{
    QPointer<Launcher> self(this);
    const bool opened = co_await openStore();
    if (!self || !opened)
        co_return false;
    VeyruneApp::Installation installation = m_options.installation(*m_store);
    // The stored session decides what the window shows first.
    co_await installation.backend.auth().restoreSession();
    if (!self)
        co_return false;
    m_program = std::make_unique<VeyruneApp>(std::move(installation));
    m_program->showMainWindow();
    co_return true;
}
