#pragma once

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/SyncContext.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include "Support/RunToEnd.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Runs the event loop until done() holds or timeoutMs passes; answers done().
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 10'000);

// Syncs until one is quiet: `syncOnce` runs a sync and answers whether it
// was. A transaction of another suite still open on the shared server holds
// the horizon back, and the next sync reads the rows past it once more; once
// it has ended, one is quiet. Answers whether one was within a minute.
bool syncUntilQuiet(const std::function<bool()>& syncOnce);

// An account on the local backend, made fresh for one test.
struct TestAccount
{
    QString email;
    QString password;
    QUuid userId;

    static TestAccount create();
};

class TestDevice;

// Makes `member` an accepted member of a new team of the owner's, as the
// member's own answer leaves it: the owner may then add the member to its
// items as a partner directly, as handing the team to an item does. Both
// devices are signed in.
void joinTeamOf(
    TestDevice& ownerDevice, const TestAccount& owner, TestDevice& memberDevice, const TestAccount& member);

// One installation of the program: its own store, settings file, backend
// client (signed in or not) and sync service. Two devices of one account act
// like two computers of one user.
class TestDevice
{
public:
    // baseUrl: the backend, or a proxy in front of it; empty means the local backend.
    explicit TestDevice(QUrl baseUrl = {});
    ~TestDevice();

    void signIn(const TestAccount& account);
    // As after an upload the server accepted: every recorded change of the
    // store is cleared and saved (pending flags are the test's to set).
    void markSent();
    // A service over this device's store, sharing its settings and client.
    std::unique_ptr<SyncService> makeService();
    void reopenStore();

    ModelContext& context() { return m_container->mainContext(); }
    ModelContainer& container() { return *m_container; }
    UserDefaults& defaults() { return *m_defaults; }
    BackendClient& client() { return *m_client; }
    SyncRegistry& registry() { return m_registry; }
    SyncService& service() { return *m_service; }
    // How syncing stands on the store, the same for every service over it
    // and kept when the store is opened again.
    StoreSyncing& syncing() { return m_syncing; }
    QString storePath() const;

    // The context one cycle of this device would hand its domains.
    SyncContext cycle(const QUuid& userId)
    {
        return SyncContext { context(), client(), defaults(), userId, std::nullopt, {},
            CancellationToken {} };
    }

    template <typename T>
    T* find(const QUuid& id)
    {
        auto found = context().fetchUnique<T>(QVariant::fromValue(id));
        return found ? *found : nullptr;
    }

    template <typename T>
    QList<T*> all()
    {
        auto fetched = context().fetch<T>();
        return fetched ? *fetched : QList<T*> {};
    }

    void syncNow() { runToEnd(service().sync(SyncService::Force::Yes)); }
    void save()
    {
        const Result<void> saved = context().save();
        ASSERT_TRUE(saved.ok()) << saved.error().message.toStdString();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<BackendClient> m_client;
    SyncRegistry m_registry;
    StoreSyncing m_syncing;
    std::unique_ptr<SyncService> m_service;
};

// The log lines written while it lives.
class LogCapture
{
public:
    // Default: the default level's lines only, as a user's log has them.
    explicit LogCapture(Log::Detail detail = Log::Detail::Debug);
    ~LogCapture();

    const QStringList& lines() const { return *m_lines; }
    bool contains(const QString& fragment) const;
    qsizetype indexOf(const QString& fragment, qsizetype from = 0) const;
    void clear() { m_lines->clear(); }

private:
    std::shared_ptr<QStringList> m_lines;
};

// Runs `syncs` and expects the service to tell `notice` once, as a notice of
// an edit it could not send and as a log line.
template <typename Syncs>
void expectToldOnceNotSent(SyncService& service, const QString& notice, Syncs&& syncs)
{
    QStringList told;
    const QMetaObject::Connection telling = QObject::connect(
        &service, &SyncService::editNotSent, [&told](const QString& heard) { told.append(heard); });
    LogCapture log;
    syncs();
    QObject::disconnect(telling);
    EXPECT_EQ(told.join(u'\n').toStdString(), notice.toStdString()) << "told once";
    EXPECT_TRUE(log.contains(notice)) << log.lines().join('\n').toStdString();
}
