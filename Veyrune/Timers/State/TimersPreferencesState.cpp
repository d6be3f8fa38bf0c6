#include "TimersPreferencesState.h"

#include "PomodoroSettings.h"

#include "Veyrune/Backend/TimerPreferences.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Sync/TimerPreferencesCalls.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A length below one minute cannot run; it is shown and kept as one minute.
qint64 runnableMinutes(qint64 minutes)
{
    return std::max<qint64>(1, minutes);
}

QString hexColorOr(const QString& hex, const QString& fallback)
{
    static const QRegularExpression form(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return form.match(hex).hasMatch() ? hex.toUpper() : fallback;
}

template <typename T>
void takeIfPresent(T& value, const std::optional<T>& stored)
{
    if (stored)
        value = *stored;
}

} // namespace

TimersPreferencesState::TimersPreferencesState(SyncService& sync, UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_sync(sync)
    , m_defaults(defaults)
{
    connect(&m_upload, &TimerPreferencesUpload::finished, this, &TimersPreferencesState::reportUpload);
}

void TimersPreferencesState::setValues(const TimerPreferenceValues& values)
{
    if (values == m_values)
        return;
    m_values = values;
    Q_EMIT valuesChanged();
    saveSettings();
}

void TimersPreferencesState::setUsePomodoroTimer(bool use)
{
    TimerPreferenceValues values = m_values;
    values.usePomodoroTimer = use;
    setValues(values);
}

void TimersPreferencesState::setWorkDuration(qint64 minutes)
{
    TimerPreferenceValues values = m_values;
    values.workDuration = runnableMinutes(minutes);
    setValues(values);
}

void TimersPreferencesState::setBreakDuration(qint64 minutes)
{
    TimerPreferenceValues values = m_values;
    values.breakDuration = runnableMinutes(minutes);
    setValues(values);
}

void TimersPreferencesState::setToastEnabled(bool enabled)
{
    TimerPreferenceValues values = m_values;
    values.toastEnabled = enabled;
    setValues(values);
}

void TimersPreferencesState::setToastBackgroundColor(const QString& hex)
{
    TimerPreferenceValues values = m_values;
    values.toast.backgroundColor = hexColorOr(hex, PomodoroToastLook::DefaultBackgroundColor);
    setValues(values);
}

void TimersPreferencesState::setToastTextColor(const QString& hex)
{
    TimerPreferenceValues values = m_values;
    values.toast.textColor = hexColorOr(hex, PomodoroToastLook::DefaultTextColor);
    setValues(values);
}

void TimersPreferencesState::setToastPosition(const QString& position)
{
    TimerPreferenceValues values = m_values;
    values.toast.position = position;
    setValues(values);
}

void TimersPreferencesState::setToastSize(const QString& size)
{
    TimerPreferenceValues values = m_values;
    values.toast.size = size;
    setValues(values);
}

void TimersPreferencesState::setToastTextSize(const QString& textSize)
{
    TimerPreferenceValues values = m_values;
    values.toast.textSize = textSize;
    setValues(values);
}

void TimersPreferencesState::appear()
{
    loadSettings();
    loadRemotePreferences();
}

void TimersPreferencesState::loadSettings()
{
    TimerPreferenceValues values = m_values;
    takeIfPresent(values.usePomodoroTimer, m_defaults.boolean(PomodoroSettings::UseKey));
    takeIfPresent(values.workDuration, m_defaults.integer(PomodoroSettings::WorkDurationKey));
    takeIfPresent(values.breakDuration, m_defaults.integer(PomodoroSettings::BreakDurationKey));
    takeIfPresent(values.toastEnabled, m_defaults.boolean(PomodoroSettings::ToastEnabledKey));
    takeIfPresent(values.toast.backgroundColor, m_defaults.string(PomodoroToastLook::BackgroundColorKey));
    takeIfPresent(values.toast.textColor, m_defaults.string(PomodoroToastLook::TextColorKey));
    takeIfPresent(values.toast.position, m_defaults.string(PomodoroToastLook::PositionKey));
    takeIfPresent(values.toast.size, m_defaults.string(PomodoroToastLook::SizeKey));
    takeIfPresent(values.toast.textSize, m_defaults.string(PomodoroToastLook::TextSizeKey));
    values.workDuration = runnableMinutes(values.workDuration);
    values.breakDuration = runnableMinutes(values.breakDuration);
    if (values == m_values)
        return;
    m_values = values;
    Q_EMIT valuesChanged();
}

QCoro::Task<void> TimersPreferencesState::loadRemotePreferences()
{
    QPointer<TimersPreferencesState> self(this);
    const std::optional<TimerPreferences> row
        = co_await TimerPreferencesCalls::fetchTimerPreferences(m_sync.client());
    if (!self || !row)
        co_return;
    apply(*row);
}

void TimersPreferencesState::apply(const TimerPreferences& row)
{
    TimerPreferenceValues values = m_values;
    takeIfPresent(values.usePomodoroTimer, row.usePomodoroTimer);
    takeIfPresent(values.workDuration, row.pomodoroWorkDuration);
    takeIfPresent(values.breakDuration, row.pomodoroBreakDuration);
    takeIfPresent(values.toastEnabled, row.pomodoroToastEnabled);
    takeIfPresent(values.toast.backgroundColor, row.pomodoroToastBgColor);
    takeIfPresent(values.toast.textColor, row.pomodoroToastTextColor);
    takeIfPresent(values.toast.position, row.pomodoroToastPosition);
    takeIfPresent(values.toast.size, row.pomodoroToastSize);
    takeIfPresent(values.toast.textSize, row.pomodoroToastTextSize);
    values.workDuration = runnableMinutes(values.workDuration);
    values.breakDuration = runnableMinutes(values.breakDuration);
    const bool differs = values != m_values;
    m_values = values;
    // The settings follow the server's row; the row itself is not sent back.
    writeSettings();
    if (differs)
        Q_EMIT valuesChanged();
}

void TimersPreferencesState::saveSettings()
{
    writeSettings();
    m_upload.send();
}

TimerPreferences TimersPreferencesState::row() const
{
    return { m_values.usePomodoroTimer, m_values.workDuration, m_values.breakDuration, m_values.toastEnabled,
        m_values.toast.backgroundColor, m_values.toast.textColor, m_values.toast.position,
        m_values.toast.size, m_values.toast.textSize };
}

void TimersPreferencesState::writeSettings()
{
    m_defaults.set(PomodoroSettings::UseKey, m_values.usePomodoroTimer);
    m_defaults.set(PomodoroSettings::WorkDurationKey, m_values.workDuration);
    m_defaults.set(PomodoroSettings::BreakDurationKey, m_values.breakDuration);
    m_defaults.set(PomodoroSettings::ToastEnabledKey, m_values.toastEnabled);
    m_defaults.set(PomodoroToastLook::BackgroundColorKey, m_values.toast.backgroundColor);
    m_defaults.set(PomodoroToastLook::TextColorKey, m_values.toast.textColor);
    m_defaults.set(PomodoroToastLook::PositionKey, m_values.toast.position);
    m_defaults.set(PomodoroToastLook::SizeKey, m_values.toast.size);
    m_defaults.set(PomodoroToastLook::TextSizeKey, m_values.toast.textSize);
}

void TimersPreferencesState::reportUpload(const QString& error)
{
    if (!error.isEmpty())
        Log::write(QStringLiteral("updateTimerPreferences caught error: ") + error);
    Q_EMIT uploadFinished(error);
}
