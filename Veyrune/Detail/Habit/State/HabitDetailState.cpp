#include "HabitDetailState.h"

#include "Veyrune/Detail/State/PartnerServiceOf.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/HabitPeriod.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/SyncService.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace {

using Habits = ItemFamily<ItemKind::habit>;

// The local day the counters of an instant are counted on, as the streak rule counts them.
QDate countedDay(const QDateTime& now)
{
    return now.toTimeZone(QTimeZone::systemTimeZone()).date();
}

QString counted(qint64 number, const QString& unit)
{
    return QString::number(number) + unit + (number >= 2 ? QStringLiteral("s") : QString());
}

} // namespace

HabitDetailState::HabitDetailState(
    AppEnvironment& env, QUuid habitId, std::unique_ptr<PartnerService> partners, QObject* parent)
    : ItemDetailState(env, ItemKind::habit, habitId,
        partsOf<Habits>(env, habitId,
            partners ? std::move(partners)
                     : std::make_unique<PartnerServiceOf<ItemFamily<ItemKind::habit>>>(env, habitId)),
        parent)
    , m_quickLog(*this)
    , m_statusChoice(*this)
    , m_typeChoice(*this)
    , m_amounts(*this)
{
    timeOfDay().keepDates();
    // Every save or rollback may have added, changed or removed a log; the
    // cards that show the logs read them again after it, from one fetch and
    // one count, unless the edit that saved handed both over.
    connect(this, &DetailState::storeChanged, this, [this] {
        m_logs.reset();
        m_counted.reset();
        if (m_handed && storeSaved()) {
            m_logs = std::move(m_handed->logs);
            m_counted = m_handed->counted;
        }
        m_handed.reset();
    });
    wireHabit();
    load();
    m_amounts.load();
    recountOnOpening();
}

HabitDetailState::~HabitDetailState() = default;

LocalHabit* HabitDetailState::habit()
{
    auto* face = dynamic_cast<DetailItemOf<LocalHabit>*>(item());
    return face ? &face->item() : nullptr;
}

bool HabitDetailState::editHabit(const std::function<void(LocalHabit&)>& change)
{
    const bool written
        = edit([&change](DetailItem& item) { change(static_cast<DetailItemOf<LocalHabit>&>(item).item()); });
    m_handed.reset();
    return written;
}

bool HabitDetailState::Counted::holdsFor(const QDate& on, const LocalHabit& habit) const
{
    return day == on && target == habit.targetValue() && per == habit.targetPer();
}

bool HabitDetailState::editLogs(const std::function<void(LocalHabit&)>& change)
{
    const bool written = editRows(
        [&change](DetailItem& item) { change(static_cast<DetailItemOf<LocalHabit>&>(item).item()); });
    m_handed.reset();
    return written;
}

void HabitDetailState::recountOnOpening()
{
    LocalHabit* current = habit();
    if (!current)
        return;
    const std::optional<HabitStreakCounts> counts = streakCounts(Clock::now());
    bool changed = false;
    writeOwn([&] { changed = counts && HabitStreak::keep(context(), *current, *counts); });
    if (changed)
        store();
}

void HabitDetailState::handOver(
    const QList<LocalHabitLog*>& logs, const HabitStreakCounts& counts, const QDateTime& now)
{
    const LocalHabit* current = habit();
    if (!current)
        return;
    m_handed
        = Handed { logs, Counted { countedDay(now), current->targetValue(), current->targetPer(), counts } };
}

std::optional<HabitStreakCounts> HabitDetailState::streakCounts(const QDateTime& now)
{
    const LocalHabit* current = habit();
    if (!current)
        return std::nullopt;
    const QDate day = countedDay(now);
    if (!m_counted || !m_counted->holdsFor(day, *current))
        m_counted = Counted { day, current->targetValue(), current->targetPer(),
            HabitStreak::recount(*current, logs(), now) };
    return m_counted->counts;
}

void HabitDetailState::wireHabit()
{
    m_statusChoice.pauseRequested = [this] { Q_EMIT pauseRequested(); };
    // A habit starts on a day, not at the hour its time of day begins.
    dates().startAtStartHour = false;
    apps()->removeReference = [this](PersistentModel& reference) -> QCoro::Task<void> {
        co_await env().sync.appReferences().deleteHabitApp(static_cast<LocalHabitApp*>(&reference));
    };
}

QList<LocalHabitLog*> HabitDetailState::logs()
{
    if (!m_logs)
        m_logs = StoreRows::where<LocalHabitLog>(
            context(), Predicate::equal(QStringLiteral("habitId"), itemId()));
    return *m_logs;
}

LocalHabitLog* HabitDetailState::ownLogOn(
    const QList<LocalHabitLog*>& logs, const QUuid& userId, const QDateTime& day)
{
    // The day's bounds once: a long history made a conversion per log the
    // cost of a quick log.
    const HabitPeriod::Bounds wanted = HabitPeriod::containing(day, HabitPeriod::Unit::day);
    for (LocalHabitLog* log : logs) {
        if (log->userId() == userId && wanted.contains(log->day()))
            return log;
    }
    return nullptr;
}

QList<LocalHabitLog*> HabitDetailState::latestLogs(int count)
{
    // Each date read once, not at every comparison: over years of logs the
    // reads were the cost of the history card. The store's position breaks ties.
    const QList<LocalHabitLog*> all = logs();
    std::vector<std::pair<QDate, qsizetype>> dated;
    dated.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        dated.emplace_back(all.at(i)->day(), i);
    const auto newest = dated.begin() + std::min<qsizetype>(std::max(count, 0), all.size());
    std::partial_sort(dated.begin(), newest, dated.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<LocalHabitLog*> latest;
    latest.reserve(newest - dated.begin());
    for (auto it = dated.begin(); it != newest; ++it)
        latest.append(all.at(it->second));
    return latest;
}

HabitDetailState::Tracking HabitDetailState::tracking()
{
    Tracking summary;
    const LocalHabit* current = habit();
    if (!current)
        return summary;
    // The same count as the progress card's, whatever was stored last.
    const HabitStreakCounts counts = streakCounts(Clock::now()).value_or(HabitStreakCounts {});
    summary.currentStreak = counts.current;
    summary.longestStreak = counts.longest;
    summary.totalCompletions = counts.totalCompletions;
    summary.reduces = current->habitType() == HabitType::negative;
    const QList<LocalHabitLog*> all = logs();
    qint64 done = 0;
    for (const LocalHabitLog* log : all) {
        done += log->completed() ? 1 : 0;
        summary.slips += log->slipped() ? 1 : 0;
    }
    if (!all.isEmpty())
        summary.successRate = double(done) / double(all.size()) * 100.0;
    summary.recent = latestLogs(10);
    return summary;
}

QString HabitDetailState::rateText(double rate)
{
    return QString::asprintf("%.1f%%", rate);
}

HabitDetailState::Progress HabitDetailState::progress()
{
    Progress figures;
    const LocalHabit* current = habit();
    if (!current)
        return figures;
    const QList<LocalHabitLog*> all = logs();
    const QDateTime now = Clock::now();
    figures.counts = streakCounts(now).value_or(HabitStreakCounts { current->currentStreak(),
        current->longestStreak(), current->totalCompletions(), current->totalSlips() });
    figures.slips = figures.counts.totalSlips;
    // The unit is only the word the target is counted in: a target without one still counts. A habit
    // without a target counts against once a period, as its Target card shows it ("1 time per day").
    figures.remaining = HabitPeriod::remaining(*current, all, now);
    return figures;
}

void HabitDetailState::pause(const QString& reason, const std::optional<QDateTime>& until)
{
    dropPauseDraft();
    editHabit([&](LocalHabit& habit) {
        habit.setStatusRaw(HabitStatuses::rawValue(HabitStatus::paused));
        habit.setPausedAt(Clock::now());
        habit.setPausedReason(reason.isEmpty() ? std::nullopt : std::optional(reason));
        habit.setPausedUntil(until);
    });
    if (NotificationPickerState* picker = notifications())
        picker->refresh();
}

void HabitDetailState::resume(const QString& statusRaw)
{
    editHabit([&](LocalHabit& habit) {
        if (habit.habitStatus() == HabitStatus::paused) {
            habit.setPausedAt(std::nullopt);
            habit.setPausedReason(std::nullopt);
            habit.setPausedUntil(std::nullopt);
        }
        habit.setStatusRaw(statusRaw);
    });
    if (NotificationPickerState* picker = notifications())
        picker->refresh();
}

QString HabitDetailState::relativeStartLabel(const QDateTime& date, const QDateTime& now)
{
    const LocalCalendar::Span span = LocalCalendar::span(now, date);
    qint64 number = 0;
    QString unit;
    if (span.years != 0) {
        number = span.years;
        unit = QStringLiteral(" year");
    } else if (span.months != 0) {
        number = span.months;
        unit = QStringLiteral(" month");
    } else if (span.days != 0) {
        number = span.days;
        unit = QStringLiteral(" day");
    } else {
        return QStringLiteral("today");
    }
    if (number > 0)
        return QStringLiteral("in ") + counted(number, unit);
    return counted(-number, unit) + QStringLiteral(" overdue");
}

std::pair<QString, QString> HabitDetailState::startCaption()
{
    const LocalHabit* current = habit();
    if (!current || !current->startDate())
        return {};
    const QDateTime start = *current->startDate();
    const QString raw = current->statusRaw();
    if (raw == HabitStatuses::rawValue(HabitStatus::paused)
        || raw == HabitStatuses::rawValue(HabitStatus::archived)) {
        const QDateTime now = Clock::now();
        return { relativeStartLabel(start, now),
            start < now ? QStringLiteral("red") : QStringLiteral("mint") };
    }
    const auto longDate = [](const QDateTime& date) {
        return DateText::format(date, DateStyle::long_, TimeStyle::none, QLocale());
    };
    if (const auto started = current->startedAt())
        return { QStringLiteral("Started on ") + longDate(*started), QStringLiteral("mint") };
    return { longDate(start), QStringLiteral("mint") };
}
