#include "SyncTestSupport.h"

#include "Support/TeamMembership.h"
#include "Support/TestBackend.h"

#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Sync/StoreAccount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QUuid>

#include <gtest/gtest.h>

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool syncUntilQuiet(const std::function<bool()>& syncOnce)
{
    // Bounded by time, not by a number of syncs: on a busy machine another
    // suite's transaction can stay open for seconds, and syncs in a quick row
    // all meet it. A pause between them lets it end.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60'000) {
        if (syncOnce())
            return true;
        spinUntil([] { return false; }, 100);
    }
    return false;
}

TestAccount TestAccount::create()
{
    const TestBackend& backend = TestBackend::require();
    BackendClient client(QUrl(backend.url), backend.anonKey, std::make_shared<MemorySessionStore>());
    TestAccount account;
    account.email = QStringLiteral("sync-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    account.password = QStringLiteral("correct horse battery");
    auto signedUp = runToEnd(client.auth().signUp(account.email, account.password));
    EXPECT_TRUE(signedUp.ok()) << (signedUp ? "" : signedUp.error().description().toStdString());
    if (signedUp)
        account.userId = signedUp->user.id;
    return account;
}

void joinTeamOf(
    TestDevice& ownerDevice, const TestAccount& owner, TestDevice& memberDevice, const TestAccount& member)
{
    const QString team = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString ownerId = owner.userId.toString(QUuid::WithoutBraces);
    const auto made
        = runToEnd(ownerDevice.client()
                       .from(QStringLiteral("teams"))
                       .insert(QJsonObject { { "id", team }, { "owner_id", ownerId }, { "name", "Crew" } })
                       .execute());
    ASSERT_TRUE(made.ok()) << made.error().description().toStdString();
    const auto joined = addTeamMembership(ownerDevice.client(),
        { { "team_id", team }, { "user_id", member.userId.toString(QUuid::WithoutBraces) },
            { "email", member.email }, { "invited_by", ownerId } },
        QStringLiteral("accepted"), &memberDevice.client());
    ASSERT_TRUE(joined.ok()) << joined.error().description().toStdString();
}

TestDevice::TestDevice(QUrl baseUrl)
{
    const TestBackend& backend = TestBackend::require();
    if (baseUrl.isEmpty())
        baseUrl = QUrl(backend.url);
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("settings.json")));
    m_client
        = std::make_unique<BackendClient>(baseUrl, backend.anonKey, std::make_shared<MemorySessionStore>());
    reopenStore();
}

TestDevice::~TestDevice()
{
    m_service.reset();
}

QString TestDevice::storePath() const
{
    return m_dir.filePath(QStringLiteral("default.store"));
}

void TestDevice::reopenStore()
{
    m_service.reset();
    m_container.reset();
    auto opened = ModelContainer::open(appSchema(), storePath());
    if (!opened)
        ADD_FAILURE() << opened.error().message.toStdString();
    else
        m_container = std::move(opened).value();
    m_service = makeService();
}

std::unique_ptr<SyncService> TestDevice::makeService()
{
    return std::make_unique<SyncService>(context(), m_syncing, *m_defaults, *m_client, m_registry);
}

void TestDevice::signIn(const TestAccount& account)
{
    auto session = runToEnd(m_client->auth().signIn(account.email, account.password));
    ASSERT_TRUE(session.ok()) << session.error().description().toStdString();
    // As the program's sign-in does: a store that records no account yet is
    // the signed-in one's from now on.
    if (!StoreAccount::isRecorded(context())) {
        ASSERT_TRUE(StoreAccount::record(context(), account.userId).ok());
    }
}

LogCapture::LogCapture(Log::Detail detail)
    : m_lines(std::make_shared<QStringList>())
{
    std::weak_ptr<QStringList> lines = m_lines;
    Log::setSink(
        [lines](const QString& line) {
            if (auto target = lines.lock())
                target->append(line);
        },
        detail);
}

LogCapture::~LogCapture()
{
    Log::setSink({});
}

bool LogCapture::contains(const QString& fragment) const
{
    return indexOf(fragment) >= 0;
}

qsizetype LogCapture::indexOf(const QString& fragment, qsizetype from) const
{
    for (qsizetype i = from; i < m_lines->size(); ++i)
        if (m_lines->at(i).contains(fragment))
            return i;
    return -1;
}

void TestDevice::markSent()
{
    for (const EntityDescription* entity : container().schema().entities()) {
        if (auto records = context().recordedChanges(*entity); records.ok())
            context().acceptChanges(*entity, *records);
    }
    EXPECT_TRUE(context().save().ok());
}
