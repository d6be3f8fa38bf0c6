#include "WindowCover.h"

#include "MainWindowSettings.h"

#include "Veyrune/Sync/SyncService.h"

#include <QCoro/QCoroTimer>
#include <QPointer>

#include <chrono>

WindowCover::WindowCover(SyncService& sync, const MainWindowSettings& settings, QObject* parent)
    : QObject(parent)
    , m_sync(sync)
    , m_settings(settings)
{
    connect(&m_settings, &MainWindowSettings::changed, this, [this](const QString& key) {
        if (key == u"isSigningOut")
            Q_EMIT changed();
    });
    connect(&m_sync, &SyncService::isInitialSyncCompleteChanged, this, [this](bool complete) {
        if (complete)
            hideCountdown();
    });
}

std::optional<WindowCover::Shown> WindowCover::shown() const
{
    if (m_settings.isSigningOut())
        return Shown { true, m_countdown };
    if (m_showLoading && m_countdown > 0)
        return Shown { false, m_countdown };
    return std::nullopt;
}

QCoro::Task<void> WindowCover::countDownFirstSync()
{
    m_showLoading = true;
    m_countdown = CountdownSeconds;
    Q_EMIT changed();
    QPointer<WindowCover> self(this);
    for (int remaining = CountdownSeconds; remaining >= 1; --remaining) {
        if (m_sync.isInitialSyncComplete())
            break;
        m_countdown = remaining;
        Q_EMIT changed();
        co_await QCoro::sleepFor(std::chrono::seconds(1));
        if (!self)
            co_return;
    }
    hideCountdown();
}

void WindowCover::hideCountdown()
{
    if (!m_showLoading && m_countdown == 0)
        return;
    m_showLoading = false;
    m_countdown = 0;
    Q_EMIT changed();
}
