#include "UnscheduledPanelState.h"

#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTimer>

#include <utility>

namespace {

constexpr int SuccessShownMs = 3000;

QString nothingPlacedText(qsizetype candidates)
{
    if (candidates == 0)
        return QStringLiteral("Nothing to schedule: only tasks and goals are placed automatically.");
    return QStringLiteral("No free time was found for these items in the next 7 days.");
}

} // namespace

UnscheduledPanelState::UnscheduledPanelState(ModelContext& context, UserDefaults& settings, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_writer(context, QStringLiteral("[UnscheduledItemsPanel]"), AfterSave::NextSync)
    , m_settings(settings)
    , m_successTimer(new QTimer(this))
{
    m_successTimer->setSingleShot(true);
    m_successTimer->setInterval(SuccessShownMs);
    connect(m_successTimer, &QTimer::timeout, this, [this] {
        m_showsSuccess = false;
        Q_EMIT runStateChanged();
    });
    // Until the list is first asked for there is nothing to bring up to date.
    connect(&context, &ModelContext::didSave, this, [this](const QSet<QString>& changed) {
        if (!m_listed || !changed.intersects(CalendarSources::watchedEntities()))
            return;
        if (m_shown)
            scheduleRefresh();
        else
            m_behind = true;
    });
    connect(&settings, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == u"calendar.defaultTaskDurationMinutes")
            Q_EMIT itemsChanged();
    });
}

void UnscheduledPanelState::setSort(UnscheduledSort sort)
{
    if (sort == m_sort)
        return;
    m_sort = sort;
    refresh();
}

QString UnscheduledPanelState::successText() const
{
    return QStringLiteral("✓ Scheduled %1 item%2")
        .arg(m_scheduledCount)
        .arg(m_scheduledCount == 1 ? "" : "s");
}

qint64 UnscheduledPanelState::defaultDurationMinutes() const
{
    return m_settings.integer(QStringLiteral("calendar.defaultTaskDurationMinutes"), 60);
}

bool UnscheduledPanelState::usesGlass() const
{
    return m_settings.boolean(QStringLiteral("liquidGlassEnabled"), true);
}

QString UnscheduledPanelState::defaultDurationText() const
{
    const qint64 minutes = defaultDurationMinutes();
    if (minutes < 60)
        return QStringLiteral("%1 minutes").arg(minutes);
    if (minutes == 60)
        return QStringLiteral("1 hour");
    if (minutes % 60 != 0)
        return QStringLiteral("%1 hours").arg(double(minutes) / 60.0, 0, 'f', 1);
    return QStringLiteral("%1 hours").arg(minutes / 60);
}

void UnscheduledPanelState::autoScheduleAll()
{
    if (m_autoScheduling)
        return;
    if (!m_settings.boolean(QStringLiteral("calendar.autoScheduleEnabled"), true)) {
        Log::write(QStringLiteral("Auto-scheduling is disabled"));
        return;
    }
    m_autoScheduling = true;
    m_notice.clear();
    Q_EMIT runStateChanged();
    QTimer::singleShot(0, this, &UnscheduledPanelState::finishRun);
}

void UnscheduledPanelState::finishRun()
{
    const AutoScheduleRun::Outcome outcome
        = AutoScheduleRun::run(m_writer, m_sources, m_settings, Clock::now());
    m_autoScheduling = false;
    const bool placed = outcome.written.isSaved();
    m_lastRun = outcome.changes;
    m_scheduledCount = outcome.scheduledCount;
    m_showsSuccess = placed;
    m_canUndo = placed;
    if (outcome.written.isFailed())
        m_notice = outcome.written.message();
    else if (!placed)
        m_notice = nothingPlacedText(outcome.candidateCount);
    if (placed)
        m_successTimer->start();
    refresh();
    Q_EMIT runStateChanged();
}

void UnscheduledPanelState::undoAutoScheduling()
{
    // A failed undo keeps its button, so it can be tried again.
    if (!noted(AutoScheduleRun::undo(m_writer, m_lastRun).written)) {
        Q_EMIT runStateChanged();
        return;
    }
    m_lastRun.clear();
    m_canUndo = false;
    // The line goes with the run it reported: once undone, none of it stands.
    m_showsSuccess = false;
    refresh();
    Q_EMIT runStateChanged();
}

void UnscheduledPanelState::updateDuration(const UnscheduledItem& item, qint64 minutes)
{
    if (item.kind() == UnscheduledItem::Kind::reminder || minutes <= 0)
        return;
    UnscheduledItem target = item;
    noted(m_writer.write([&] {
        if (minutes >= 60 && minutes % 60 == 0)
            target.setDuration(minutes / 60, QStringLiteral("hours"));
        else
            target.setDuration(minutes, QStringLiteral("minutes"));
        target.markChanged();
    }));
    Q_EMIT runStateChanged();
}

void UnscheduledPanelState::updateTimeOfDay(UnscheduledItem item, std::optional<TimeOfDayType> value)
{
    noted(m_writer.write([&] {
        item.setTimeOfDay(value);
        item.markChanged();
    }));
    Q_EMIT runStateChanged();
}

bool UnscheduledPanelState::drop(const QByteArray& payload)
{
    if (payload.isEmpty()) {
        Log::write(QStringLiteral("Failed to load drop data: unknown error"));
        return false;
    }
    const Written written = UnscheduleDrop::unschedule(m_writer, payload);
    noted(written);
    Q_EMIT runStateChanged();
    if (!written.isSaved())
        return false;
    refresh();
    return true;
}

bool UnscheduledPanelState::noted(const Written& written)
{
    m_notice = written.isFailed() ? written.message() : QString();
    return !written.isFailed();
}

void UnscheduledPanelState::refresh()
{
    m_refreshScheduled = false;
    m_listed = true;
    m_sources = UnscheduledCollection::listedSources(m_context);
    m_items = UnscheduledCollection::unscheduledItems(m_sources, m_sort);
    Q_EMIT itemsChanged();
}

void UnscheduledPanelState::scheduleRefresh()
{
    if (m_refreshScheduled)
        return;
    m_refreshScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshScheduled)
            refresh();
    });
}

void UnscheduledPanelState::setShown(bool shown)
{
    m_shown = shown;
    if (shown && (!m_listed || std::exchange(m_behind, false)))
        scheduleRefresh();
}
