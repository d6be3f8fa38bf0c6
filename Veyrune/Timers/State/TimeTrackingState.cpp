#include "TimeTrackingState.h"

#include "DurationText.h"
#include "Veyrune/App/TimerControl.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTimer>

namespace {

const QString RangeKey = QStringLiteral("profile.defaultChartTimeRange");
const QString TypeKey = QStringLiteral("profile.defaultChartType");
const QString ExportKey = QStringLiteral("profile.showExportOptions");

} // namespace

TimeTrackingState::TimeTrackingState(TimeTrackingItem item, Services services, QObject* parent)
    : QObject(parent)
    , m_item(std::move(item))
    , m_services(std::move(services))
{
    connect(&m_services.defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == ExportKey || key.startsWith(QLatin1String("profile.show")))
            Q_EMIT settingsChanged();
    });
}

QString TimeTrackingState::settingsKey(Section section)
{
    switch (section) {
    case Section::QuickStats:
        return QStringLiteral("profile.showTimeStats");
    case Section::Charts:
        return QStringLiteral("profile.showCharts");
    case Section::PomodoroStats:
        return QStringLiteral("profile.showPomodoroStats");
    case Section::ProductivityInsights:
        return QStringLiteral("profile.showProductivityInsights");
    case Section::SessionsList:
        return QStringLiteral("profile.showSessionsList");
    }
    return {};
}

bool TimeTrackingState::showsSection(Section section) const
{
    return m_services.defaults.boolean(settingsKey(section), true);
}

bool TimeTrackingState::showsExportOptions() const
{
    return m_services.defaults.boolean(ExportKey, true);
}

void TimeTrackingState::setChartTimeRange(ChartTimeRange range)
{
    if (range == m_chartTimeRange)
        return;
    m_chartTimeRange = range;
    m_services.defaults.set(RangeKey, ChartTimeRanges::rawValue(range));
    Q_EMIT chartChoiceChanged();
}

void TimeTrackingState::setChartType(ChartType type)
{
    if (type == m_chartType)
        return;
    m_chartType = type;
    m_services.defaults.set(TypeKey, ChartTypes::rawValue(type));
    Q_EMIT chartChoiceChanged();
}

void TimeTrackingState::appear()
{
    QTimer::singleShot(LoadDelayMs, this, [this] { startLoadingSessions(); });
    applyStoredChartChoices();
}

void TimeTrackingState::applyStoredChartChoices()
{
    // An unknown stored text opens at the default and stays stored until the user picks.
    m_chartTimeRange
        = ChartTimeRanges::fromRawValue(m_services.defaults.string(RangeKey, QStringLiteral("week")))
              .value_or(ChartTimeRange::Week);
    m_chartType = m_services.defaults.string(TypeKey, QStringLiteral("bar")) == QLatin1String("line")
        ? ChartType::Line
        : ChartType::Bar;
    Q_EMIT chartChoiceChanged();
}

QCoro::Task<void> TimeTrackingState::startLoadingSessions()
{
    const quint64 generation = ++m_loadGeneration;
    setLoading(true);
    QPointer<TimeTrackingState> self(this);
    TimerSessionLoading::Loaded loaded = co_await m_services.load(m_item.kind, m_item.id);
    // The screen is gone, or a newer load has started: that one decides.
    if (!self || generation != m_loadGeneration)
        co_return;
    if (loaded.source != TimerSessionLoading::Loaded::Source::Nothing) {
        m_sessions = std::move(loaded.sessions);
        Q_EMIT sessionsChanged();
    }
    setLoading(false);
}

TimeTrackingFigures TimeTrackingState::figures() const
{
    // Only a timer running for this very item adds its seconds.
    const bool timesThisItem = m_services.timer && m_services.timer->timedItemId() == m_item.id;
    const qint64 live = timesThisItem ? m_services.timer->workElapsedSeconds() : 0;
    return TimeTrackingFigures::compute(m_sessions, m_chartTimeRange, live, Clock::now());
}

QString TimeTrackingState::durationText(qint64 seconds) const
{
    return formatDuration(seconds, m_item.targetDurationUnit, m_item.targetDurationCustomUnit);
}

void TimeTrackingState::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
}
