#include "PreferencesHeader.h"

#include "DisplayName.h"
#include "ProfileLoading.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QPointer>

PreferencesHeader::PreferencesHeader(AppEnvironment& env, QObject* parent)
    : QObject(parent)
    , m_env(env)
{ }

QString PreferencesHeader::shownName() const
{
    return m_displayName.isEmpty() ? QStringLiteral("User") : m_displayName;
}

void PreferencesHeader::load(std::function<void()> then)
{
    if (const QString cached = m_env.defaults.string(DisplayName::Key, QString()); !cached.isEmpty())
        m_displayName = cached;
    Q_EMIT changed();
    [](QPointer<PreferencesHeader> self, AppEnvironment& env,
        std::function<void()> then) -> QCoro::Task<void> {
        const std::optional<ProfileLoading::Loaded> loaded = co_await ProfileLoading::fetch(env.backend);
        if (!self)
            co_return;
        if (loaded) {
            self->m_displayName = ProfileLoading::applyName(env.defaults, *loaded, self->m_displayName);
            ProfileLoading::applyPicturePath(env.theme, loaded->record);
            self->m_isLoadingPicture = env.theme.profilePictureURL().has_value();
            Q_EMIT self->changed();
            co_await ProfileLoading::loadPicture(env.backend, env.images, env.theme, PictureSide);
            if (!self)
                co_return;
            self->m_isLoadingPicture = false;
            Q_EMIT self->changed();
        }
        if (then)
            then();
    }(this, m_env, std::move(then));
}
