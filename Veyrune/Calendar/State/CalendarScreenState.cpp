#include "CalendarScreenState.h"

#include "CalendarItemBuilder.h"
#include "LoneRecords.h"
#include "MonthGrid.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

bool isWatchedSetting(const QString& key)
{
    return key == u"profile.wakeTime" || key == u"profile.bedTime" || key == u"profile.unavailableBlocks"
        || key == u"profile.use24HourFormat" || key == u"calendar.spreadHabitOccurrences"
        || key == u"calendar.habitAvoidConflicts";
}

QDateTime stepped(const QDateTime& date, CalendarViewMode mode, int direction, const QTimeZone& zone)
{
    switch (mode) {
    case CalendarViewMode::day:
        return LocalCalendar::addDays(date, direction, zone);
    case CalendarViewMode::week:
        return LocalCalendar::addDays(date, 7 * direction, zone);
    case CalendarViewMode::month:
        return LocalCalendar::addMonths(date, direction, zone);
    case CalendarViewMode::year:
        return LocalCalendar::addYears(date, direction, zone);
    }
    return date;
}

// Which saved model moved the calendar to rebuild, for following a rebuild
// back to its edit; a save of several kinds says each. The calendar rebuilds
// on any save of these kinds (a step's new title shows at once), not only on
// the dates the lines name.
void logRebuildCause(const QSet<QString>& changed)
{
    static constexpr std::pair<QStringView, QStringView> causes[] = {
        { u"LocalGoal", u"Goals updated, recomputing events" },
        { u"LocalTask", u"Tasks updated, recomputing events" },
        { u"LocalEvent", u"Events updated, recomputing events" },
        { u"LocalAppointment", u"Appointments updated, recomputing events" },
        { u"LocalStep", u"Goal steps updated, recomputing events" },
        { u"LocalTaskStep", u"Task steps updated, recomputing events" },
        { u"LocalEventStep", u"Event steps updated, recomputing events" },
        { u"LocalAppointmentStep", u"Appointment steps updated, recomputing events" },
    };
    for (const auto& [entity, line] : causes)
        if (changed.contains(entity.toString()))
            Log::debug(u"[CalendarMainView]", {}, line.toString());
}

// How many steps of one kind the store holds; none when it cannot tell.
template <typename Step>
int stepCount(ModelContext& context)
{
    const auto count = context.fetchCount<Step>();
    return count.ok() ? count.value() : 0;
}

using StepCounter = int (*)(ModelContext&);

struct StepKind
{
    QStringView entity;
    StepCounter count;
    QStringView countLine;
};

// A step added or removed is told apart from a step edited: its line comes
// before the kind's "updated" line.
const StepKind stepKinds[] = {
    { u"LocalStep", &stepCount<LocalStep>, u"Goal steps count changed, recomputing events" },
    { u"LocalTaskStep", &stepCount<LocalTaskStep>, u"Task steps count changed, recomputing events" },
    { u"LocalEventStep", &stepCount<LocalEventStep>, u"Event steps count changed, recomputing events" },
    { u"LocalAppointmentStep", &stepCount<LocalAppointmentStep>,
        u"Appointment steps count changed, recomputing events" },
};

} // namespace

CalendarScreenState::CalendarScreenState(ModelContext& context, UserDefaults& settings, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_settings(settings)
    , m_selectedDate(Clock::now())
    , m_firstDay(weekStart())
{
    for (const StepKind& kind : stepKinds)
        m_stepCounts.insert(kind.entity.toString(), kind.count(context));
    m_viewMode
        = CalendarViewModes::fromSetting(settings.string(QStringLiteral("calendar.defaultView"), QString()));
    connect(&context, &ModelContext::didSave, this, [this](const QSet<QString>& changed) {
        if (!changed.intersects(CalendarSources::watchedEntities()))
            return;
        logStepCountChanges(changed);
        logRebuildCause(changed);
        scheduleRebuild();
    });
    connect(&settings, &UserDefaults::changed, this, [this](const QString& key) {
        if (isWatchedSetting(key))
            scheduleRebuild();
    });
    scheduleRebuild();
}

void CalendarScreenState::logStepCountChanges(const QSet<QString>& changed)
{
    for (const StepKind& kind : stepKinds) {
        const QString entity = kind.entity.toString();
        if (!changed.contains(entity))
            continue;
        const int count = kind.count(m_context);
        if (std::exchange(m_stepCounts[entity], count) != count)
            Log::debug(u"[CalendarMainView]", {}, kind.countLine.toString());
    }
}

void CalendarScreenState::setViewMode(CalendarViewMode mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    m_held.clear();
    Q_EMIT viewModeChanged(mode);
    scheduleRebuild();
}

void CalendarScreenState::setSelectedDate(const QDateTime& date)
{
    if (!date.isValid() || date == m_selectedDate)
        return;
    const VisibleRange before = range();
    m_selectedDate = date;
    Q_EMIT selectedDateChanged(date);
    if (range() != before) {
        m_held.clear();
        scheduleRebuild();
    }
}

void CalendarScreenState::setFilter(const CalendarFilterSelection& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    scheduleRebuild();
}

void CalendarScreenState::showPrevious()
{
    setSelectedDate(stepped(m_selectedDate, m_viewMode, -1, m_zone));
}

void CalendarScreenState::showNext()
{
    setSelectedDate(stepped(m_selectedDate, m_viewMode, 1, m_zone));
}

void CalendarScreenState::showToday()
{
    setSelectedDate(Clock::now());
}

void CalendarScreenState::openDay(QDate day)
{
    setSelectedDate(LocalCalendar::startOfDay(day, m_zone));
    setViewMode(CalendarViewMode::day);
}

VisibleRange CalendarScreenState::range() const
{
    return visibleRange(m_viewMode, m_selectedDate, m_firstDay, m_zone);
}

int CalendarScreenState::openingHour() const
{
    const VisibleRange shown = range();
    const QDateTime now = Clock::now().toTimeZone(m_zone);
    if (now < shown.start || now >= shown.end)
        return 8;
    return std::max(now.time().hour() - 1, 0);
}

QString CalendarScreenState::title() const
{
    const QLocale locale;
    const QDate day = m_selectedDate.toTimeZone(m_zone).date();
    switch (m_viewMode) {
    case CalendarViewMode::day:
        return DateText::format(day, DateStyle::full, locale);
    case CalendarViewMode::week: {
        const QDate first = startOfWeek(day, m_firstDay);
        return DateText::format(first, DateStyle::medium, locale) + QStringLiteral(" - ")
            + DateText::format(first.addDays(6), DateStyle::medium, locale);
    }
    case CalendarViewMode::month:
        return locale.toString(day, QStringLiteral("MMMM yyyy"));
    case CalendarViewMode::year:
        return QString::number(day.year());
    }
    return {};
}

bool CalendarScreenState::use24HourFormat() const
{
    return m_settings.boolean(QStringLiteral("profile.use24HourFormat"), false);
}

void CalendarScreenState::setCalendar(Qt::DayOfWeek firstDay, const QTimeZone& zone)
{
    m_firstDay = firstDay;
    m_zone = zone;
    scheduleRebuild();
}

void CalendarScreenState::setHolidaySource(HolidaySource& holidays)
{
    disconnect(m_holidays, nullptr, this, nullptr);
    m_holidays = &holidays;
    connect(m_holidays, &HolidaySource::changed, this, &CalendarScreenState::scheduleRebuild);
    scheduleRebuild();
}

void CalendarScreenState::scheduleRebuild()
{
    if (m_rebuildScheduled)
        return;
    m_rebuildScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildScheduled)
            rebuild();
    });
}

CalendarSources CalendarScreenState::fetchAsRows(const QList<QUuid>& held, int perDay)
{
    // A drop's rebuild holds its record whole wherever it is dated, as the opened ones.
    const QList<QUuid> whole = held + m_held;
    QHash<QString, Predicate> built;
    QHash<QString, QList<LoneRow>> lone;
    const QSet<QUuid> except(whole.cbegin(), whole.cend());
    const auto readKind = [&]<typename Record>(Record*) {
        LoneRecords read = readLoneRecords<Record>(m_context, range(), m_filter, m_zone, perDay, except);
        const QString model = Record::entityDescription().name();
        QList<LoneRow>& rows = lone[model];
        for (auto day = read.days.cbegin(); day != read.days.cend(); ++day) {
            m_unread[day.key()] += day->count - int(day->firsts.size());
            rows += day->firsts;
        }
        std::stable_sort(rows.begin(), rows.end(),
            [](const LoneRow& a, const LoneRow& b) { return a.olderBy() < b.olderBy(); });
        built.insert(model, !standsAlone<Record>() || namedAmong(read.spanning));
    };
    readKind(static_cast<LocalGoal*>(nullptr));
    readKind(static_cast<LocalTask*>(nullptr));
    readKind(static_cast<LocalEvent*>(nullptr));
    readKind(static_cast<LocalAppointment*>(nullptr));
    return CalendarSources::fetchNarrowed(m_context, range(), built, std::move(lone), whole);
}

void CalendarScreenState::holdRecordOf(const CalendarEventItem& item)
{
    const QUuid id = item.originalId();
    const auto hold = [&]<typename Record>(Record*) {
        QList<LoneRow>& rows = m_sources.loneRows[Record::entityDescription().name()];
        const auto row
            = std::find_if(rows.begin(), rows.end(), [&id](const LoneRow& r) { return r.id == id; });
        if (row == rows.end())
            return;
        rows.erase(row);
        if (const Result<Record*> found = m_context.fetchUnique<Record>(QVariant::fromValue(id));
            found && *found)
            m_sources.recordsOf<Record>().append(*found);
        m_held.append(id);
    };
    hold(static_cast<LocalGoal*>(nullptr));
    hold(static_cast<LocalTask*>(nullptr));
    hold(static_cast<LocalEvent*>(nullptr));
    hold(static_cast<LocalAppointment*>(nullptr));
}

void CalendarScreenState::rebuild()
{
    rebuildHolding({});
}

void CalendarScreenState::rebuildHolding(const QList<QUuid>& held)
{
    m_rebuildScheduled = false;
    const CalendarSettings settings = CalendarSettings::fromSettings(m_settings, m_unavailable);
    if (m_viewMode == CalendarViewMode::year) {
        // A year holds too many items to read each: the store counts them, and nothing else
        // shows them meanwhile.
        m_sources = {};
        m_items.clear();
        m_yearMarks = YearMarks::read(m_context, range(), m_filter, settings, m_zone);
        Q_EMIT itemsChanged();
        return;
    }
    m_yearMarks = {};
    m_unread.clear();
    // Habits that keep clear of the other items' times see every item of their days, whatever
    // the filter hides: they read the range whole.
    m_sources = settings.habitAvoidConflicts
        ? CalendarSources::fetch(m_context, range(), held + m_held)
        : fetchAsRows(
            held, m_viewMode == CalendarViewMode::month ? monthChipsPerDay : std::numeric_limits<int>::max());
    const CalendarItemBuilder builder(
        m_sources, CalendarColors::read(m_sources.categories, m_context), settings, m_zone);
    m_items = builder.build(range(), m_filter);
    Q_EMIT itemsChanged();
}
