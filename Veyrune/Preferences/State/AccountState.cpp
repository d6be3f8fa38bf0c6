#include "AccountState.h"

#include "DisplayName.h"
#include "ProfileLoading.h"

#include "Veyrune/Account/State/ProfilePictureService.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Goal/GoalUploadRows.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/State/PictureFile.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QJsonArray>
#include <QPointer>

namespace {

const QString NotAuthenticated = QStringLiteral("Not authenticated");

// The "provider" of the sign-in's app metadata, else of its first linked identity.
std::optional<QString> providerOf(const User& user, bool withIdentities)
{
    const QJsonValue provider = user.raw.value(u"app_metadata").toObject().value(u"provider");
    if (provider.isString())
        return provider.toString();
    const QJsonArray identities = user.raw.value(u"identities").toArray();
    if (withIdentities && !identities.isEmpty())
        return identities.first().toObject().value(u"provider").toString();
    return std::nullopt;
}

} // namespace

AccountState::AccountState(AppEnvironment& env, QObject* parent)
    : QObject(parent)
    , m_env(env)
{ }

void AccountState::setDisplayName(const QString& name)
{
    if (std::exchange(m_displayName, name) != name)
        Q_EMIT changed();
}

QString AccountState::providerDisplayName(const QString& provider)
{
    const QString lower = provider.toLower();
    if (lower == u"apple")
        return QStringLiteral("Apple");
    if (lower == u"google")
        return QStringLiteral("Google");
    if (lower == u"github")
        return QStringLiteral("GitHub");
    return capitalizedWords(provider);
}

QString AccountState::signedInText(
    const std::optional<QString>& provider, const std::optional<QString>& email)
{
    if (provider && provider->toLower() != u"email")
        return QStringLiteral("Signed in with ") + providerDisplayName(*provider);
    if (email && !email->isEmpty())
        return *email;
    return QStringLiteral("Unknown");
}

bool AccountState::isSigningOut() const
{
    return m_env.defaults.boolean(QStringLiteral("isSigningOut"), false);
}

void AccountState::loadCachedProfile()
{
    if (const QString cached = m_env.defaults.string(DisplayName::Key, QString()); !cached.isEmpty())
        m_displayName = cached;
    if (const std::optional<User> user = m_env.backend.auth().currentUser()) {
        m_authProvider = providerOf(*user, false);
        m_authEmail = user->email.isEmpty() ? std::nullopt : std::optional(user->email);
        if (m_displayName.isEmpty()) {
            m_displayName = DisplayName::metadataName(user->userMetadata);
            if (m_displayName.isEmpty())
                m_displayName = DisplayName::emailName(user->email);
        }
    }
    Q_EMIT changed();
}

QCoro::Task<void> AccountState::loadProfile()
{
    loadCachedProfile();
    QPointer<AccountState> self(this);
    AppEnvironment& env = m_env;
    const std::optional<ProfileLoading::Loaded> loaded = co_await ProfileLoading::fetch(env.backend);
    if (!self || !loaded)
        co_return;
    if (const std::optional<QString> provider = providerOf(loaded->user, true))
        m_authProvider = provider->toLower();
    m_authEmail = ProfileLoading::authEmail(*loaded);
    m_displayName = ProfileLoading::applyName(env.defaults, *loaded, m_displayName);
    ProfileLoading::applyPicturePath(env.theme, loaded->record);
    m_isLoadingPicture = env.theme.profilePictureURL().has_value();
    Q_EMIT changed();
    co_await ProfileLoading::loadPicture(env.backend, env.images, env.theme, PictureSide);
    if (!self)
        co_return;
    m_isLoadingPicture = false;
    Q_EMIT changed();
}

QCoro::Task<void> AccountState::saveDisplayName()
{
    QPointer<AccountState> self(this);
    SyncService& sync = m_env.sync;
    m_isSaving = true;
    m_saveError.reset();
    m_env.defaults.set(DisplayName::Key, m_displayName);
    Q_EMIT changed();
    // The name goes to the profile row too: the row's name settles the shown one whenever the
    // profile is read again, so a name kept on this computer alone would be replaced at the
    // next showing, and partners would never see it.
    // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
    ProfileUpdatePayload named;
    named.displayName = m_displayName;
    const BackendResult<void> saved = co_await sync.people().updateOwnProfile(named);
    if (!self)
        co_return;
    m_isSaving = false;
    if (!saved)
        m_saveError = QStringLiteral("Saved on this computer only: ") + saved.error().description();
    Q_EMIT changed();
}

QCoro::Task<void> AccountState::uploadProfilePicture(QString path)
{
    QPointer<AccountState> self(this);
    AppEnvironment& env = m_env;
    m_isUploadingPicture = true;
    Q_EMIT changed();
    const auto fail = [&](const QString& text) {
        if (!self)
            return;
        m_saveError = text;
        m_isUploadingPicture = false;
        Q_EMIT changed();
    };
    const std::optional<User> user = env.backend.auth().currentUser();
    if (!user)
        co_return fail(NotAuthenticated);
    const Result<QImage> image = co_await PictureFile::read(path);
    if (!self)
        co_return;
    if (!image || image->isNull())
        co_return fail(QStringLiteral("Failed to load image"));
    ProfilePictureService pictures(env.backend.storage());
    const Result<QString> stored = co_await pictures.uploadProfilePicture(*image, user->id);
    if (!self)
        co_return;
    if (!stored)
        co_return fail(stored.error().message);
    ProfileUpdatePayload pointing;
    pointing.profilePictureUrl = *stored;
    const BackendResult<void> pointed = co_await env.sync.people().updateOwnProfile(pointing);
    if (!self)
        co_return;
    if (!pointed)
        co_return fail(pointed.error().description());
    env.theme.setProfilePictureURL(*stored);
    env.theme.setProfilePictureImage(*image);
    m_isUploadingPicture = false;
    Q_EMIT changed();
}

QCoro::Task<void> AccountState::purgeAllGoals()
{
    QPointer<AccountState> self(this);
    AppEnvironment& env = m_env;
    m_isPurgingGoals = true;
    m_purgeError.reset();
    Q_EMIT changed();
    const auto finish = [&](std::optional<QString> error) {
        if (!self)
            return;
        m_purgeError = std::move(error);
        m_isPurgingGoals = false;
        Q_EMIT changed();
    };
    const std::optional<User> user = env.backend.auth().currentUser();
    if (!user)
        co_return finish(NotAuthenticated);
    const BackendResult<void> removed = co_await env.sync.people().purgeOwnGoals();
    if (!self)
        co_return;
    if (!removed)
        co_return finish(removed.error().description());
    // Goals others share with the user are theirs: they stay here as on the server.
    const Result<QList<LocalGoal*>> goals = env.modelContext.fetch(FetchDescriptor<LocalGoal> {});
    if (!goals)
        co_return finish(goals.error().message);
    const Written written = StoreWrite(env, QStringLiteral("[Account]"), AfterSave::NextSync).write([&] {
        for (LocalGoal* goal : *goals) {
            if (GoalUploadRows::canPushGoal(*goal, user->id))
                env.modelContext.remove(goal);
        }
    });
    finish(written.isFailed() ? std::optional(written.message()) : std::nullopt);
}

void AccountState::requestSignOut()
{
    Q_EMIT m_env.notices.signOutRequested();
}
