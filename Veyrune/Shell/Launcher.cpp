#include "Launcher.h"

#include "StartQuestions.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/SetAside.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Theme/Prompter.h"

#include <QPointer>
#include <QThread>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr QStringView Tag = u"[VeyruneApp]";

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

// Only a damaged store may be moved aside; any other cause is asked about
// again and again, with nothing touched, until it passes or the user quits.
QCoro::Task<bool> Launcher::openStore()
{
    QPointer<Launcher> self(this);
    for (;;) {
        auto opened = SharedStore::open(m_options.storePath, ModelContainer::Check::afterOpen);
        if (opened) {
            m_store = std::move(opened).value();
            co_await offerSetAside();
            co_return self&& m_store;
        }
        const SharedStore::Failure failure = opened.error();
        std::fprintf(stderr, "%s\n", qPrintable(SharedStore::failureText(failure)));
        if (failure.fault == ModelContainer::Fault::damaged)
            co_return co_await moveDamagedAside(failure);
        const int answer = co_await m_options.prompter.choose(
            nullptr, StartQuestions::storeUnavailable(failure.fault, failure.message));
        if (!self || answer != StartQuestions::Proceed)
            co_return false;
    }
}

QCoro::Task<bool> Launcher::moveDamagedAside(const SharedStore::Failure& failure)
{
    Prompter& prompter = m_options.prompter;
    QPointer<Launcher> self(this);
    const Prompter::Question question = StartQuestions::damagedStore(failure.message);
    const int answer = co_await prompter.choose(nullptr, question);
    if (!self || answer != StartQuestions::Proceed)
        co_return false;
    const auto moved = SharedStore::moveAside(m_options.storePath, Clock::now());
    if (!moved) {
        co_await prompter.inform(nullptr, question.title, moved.error().message);
        co_return false;
    }
    Log::line(Tag, Log::Marker::Repair, QStringLiteral("The unreadable store was moved to ") + *moved);
    auto fresh = SharedStore::open(m_options.storePath);
    if (!fresh) {
        co_await prompter.inform(nullptr, question.title, SharedStore::failureText(fresh.error()));
        co_return false;
    }
    m_store = std::move(fresh).value();
    co_return true;
}

// A store set aside earlier that opens cleanly now holds what the person had,
// unsent changes included: it is offered back once.
QCoro::Task<void> Launcher::offerSetAside()
{
    const QStringList candidates = SharedStore::restorable(m_options.storePath);
    if (candidates.isEmpty())
        co_return;
    QPointer<Launcher> self(this);
    const QString candidate = candidates.first();
    const int answer = co_await m_options.prompter.choose(
        nullptr, StartQuestions::restoreSetAside(candidate, SetAside::stampOf(candidate)));
    if (!self)
        co_return;
    if (answer != StartQuestions::Proceed) {
        const auto kept = SharedStore::keepAside(candidate);
        Log::line(Tag, kept ? Log::Marker::Nothing : Log::Marker::Failed,
            kept ? QStringLiteral("The set-aside store stays as ") + *kept : kept.error().message);
        co_return;
    }
    m_store.reset();
    const auto restored = SharedStore::restore(candidate, m_options.storePath, Clock::now());
    if (restored)
        Log::line(Tag, Log::Marker::Repair,
            QStringLiteral("Restored the set-aside store %1; the one it replaced was moved to %2")
                .arg(candidate, *restored));
    else
        Log::line(Tag, Log::Marker::Failed, restored.error().message);
    auto reopened = SharedStore::open(m_options.storePath);
    if (reopened) {
        m_store = std::move(reopened).value();
        co_return;
    }
    co_await m_options.prompter.inform(
        nullptr, StartQuestions::damagedStore({}).title, SharedStore::failureText(reopened.error()));
}

QCoro::Task<void> Launcher::tellAtStart(QString settingsSetAside)
{
    QPointer<Launcher> self(this);
    QList<StartQuestions::Notice> notices;
    if (m_store->isReadOnly())
        notices.append(StartQuestions::readOnlyStore(m_options.storePath));
    if (!settingsSetAside.isEmpty())
        notices.append(StartQuestions::settingsSetAside(settingsSetAside));
    for (const StartQuestions::Notice& notice : std::as_const(notices)) {
        if (!self || !m_program)
            co_return;
        co_await m_options.prompter.inform(m_program->mainWindow(), notice.title, notice.text);
    }
}

QCoro::Task<bool> Launcher::start()
{
    QPointer<Launcher> self(this);
    const bool opened = co_await openStore();
    if (!self || !opened)
        co_return false;
    if (!co_await makeProgram(true) || !self)
        co_return false;
    checkStore();
    co_return true;
}

QCoro::Task<bool> Launcher::makeProgram(bool tell)
{
    QPointer<Launcher> self(this);
    VeyruneApp::Installation installation = m_options.installation(*m_store);
    const QString settingsSetAside = installation.defaults.setAsidePath();
    // The stored session decides what the window shows first.
    co_await installation.backend.auth().restoreSession();
    if (!self)
        co_return false;
    m_program = std::make_unique<VeyruneApp>(std::move(installation));
    m_program->showMainWindow();
    if (tell)
        tellAtStart(settingsSetAside);
    co_return true;
}

// The check reads the whole file (a second per few hundred megabytes) on a
// connection and thread of its own, so the window does not wait for it.
void Launcher::checkStore()
{
    const QString path = m_options.storePath;
    auto failure = std::make_shared<std::optional<SharedStore::Failure>>();
    QThread* reader = QThread::create([path, failure] {
        if (auto checked = ModelContainer::checkFile(path); !checked)
            *failure = checked.error();
    });
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    connect(reader, &QThread::finished, this, [this, failure] {
        if (*failure && failure->value().fault == ModelContainer::Fault::damaged && m_store)
            closeDamaged(failure->value());
    });
    reader->start(QThread::LowPriority);
}

// Nothing more is written to a damaged store: saves are refused at once, the
// program over it ends, and the file is asked about as a damaged one at start is.
QCoro::Task<void> Launcher::closeDamaged(SharedStore::Failure failure)
{
    QPointer<Launcher> self(this);
    m_store->refuseWrites();
    std::fprintf(stderr, "%s\n", qPrintable(SharedStore::failureText(failure)));
    m_program.reset();
    m_store.reset();
    const bool moved = co_await moveDamagedAside(failure);
    if (!self)
        co_return;
    if (!moved || !co_await makeProgram(false)) {
        if (self)
            Q_EMIT quitRequested();
        co_return;
    }
    if (self)
        Q_EMIT programReplaced();
}
