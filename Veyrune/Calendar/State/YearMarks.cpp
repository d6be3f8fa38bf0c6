#include "YearMarks.h"

#include "CalendarColors.h"
#include "CalendarItemBuilder.h"
#include "CalendarKindRules.h"
#include "CalendarSettings.h"
#include "CalendarSources.h"
#include "LoneRecords.h"
#include "RecordTraits.h"

#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

using Case = CalendarEventItem::Case;

// Where the calendar's list of items holds each kind: a kind's records, then its steps
// and due steps; then reminders, habits, odysseys, blocks; the year view's holidays last.
enum Group : int {
    goals = 0,
    tasks = 2,
    events = 4,
    appointments = 6,
    reminders = 8,
    habits = 9,
    odysseys = 10,
    blocks = 11,
    holidays = 12,
};

int groupOf(const CalendarEventItem& item)
{
    if (item.timeBlockId())
        return blocks;
    switch (item.itemCase()) {
    case Case::goal:
        return goals;
    case Case::goalStep:
        return goals + 1;
    case Case::task:
        return tasks;
    case Case::taskStep:
        return tasks + 1;
    case Case::event:
        return events;
    case Case::eventStep:
        return events + 1;
    case Case::appointment:
        return appointments;
    case Case::appointmentStep:
        return appointments + 1;
    case Case::reminder:
        return reminders;
    case Case::habit:
        return habits;
    case Case::odyssey:
        return odysseys;
    default:
        return holidays;
    }
}

template <typename Record>
constexpr int groupOf()
{
    if constexpr (std::is_same_v<Record, LocalGoal>)
        return goals;
    else if constexpr (std::is_same_v<Record, LocalTask>)
        return tasks;
    else if constexpr (std::is_same_v<Record, LocalEvent>)
        return events;
    else
        return appointments;
}

template <typename Record>
void addUpdates(const QList<Record*>& records, QHash<QUuid, qint64>& updates)
{
    for (const Record* record : records)
        updates.insert(record->localId(), LoneRow::olderBy(record->updatedAt()));
}

} // namespace

bool operator<(const YearMarks::Place& a, const YearMarks::Place& b)
{
    if (a.order < b.order)
        return true;
    if (b.order < a.order)
        return false;
    return std::tie(a.group, a.olderBy, a.index) < std::tie(b.group, b.olderBy, b.index);
}

YearMarks YearMarks::read(ModelContext& context, const VisibleRange& range,
    const CalendarFilterSelection& filter, const CalendarSettings& settings, const QTimeZone& zone)
{
    YearMarks marks;
    // The categories' colours first, from the categories alone: the built part reads them again.
    auto categories = context.fetch<LocalCategory>();
    const CalendarColors colors
        = CalendarColors::read(categories.ok() ? categories.value() : QList<LocalCategory*> {}, context);
    QHash<QString, Predicate> built;
    const auto countKind = [&]<typename Record>(Record*) {
        const LoneRecords lone = readLoneRecords<Record>(context, range, filter, zone, 1);
        for (auto day = lone.days.cbegin(); day != lone.days.cend(); ++day) {
            const LoneRow& first = day->firsts.front();
            marks.add(day.key(), day->count,
                { { { first.autoScheduled, first.at }, groupOf<Record>(), first.olderBy(), 0 },
                    colors.colorFor(first.categoryId, kindName<Record>()), entityType<Record>() });
        }
        built.insert(Record::entityDescription().name(), !standsAlone<Record>() || namedAmong(lone.spanning));
    };
    countKind(static_cast<LocalGoal*>(nullptr));
    countKind(static_cast<LocalTask*>(nullptr));
    countKind(static_cast<LocalEvent*>(nullptr));
    countKind(static_cast<LocalAppointment*>(nullptr));

    const CalendarSources sources = CalendarSources::fetchNarrowed(context, range, built);
    QHash<QUuid, qint64> updates;
    addUpdates(sources.goals, updates);
    addUpdates(sources.tasks, updates);
    addUpdates(sources.events, updates);
    addUpdates(sources.appointments, updates);
    const QList<CalendarEventItem> items
        = CalendarItemBuilder(sources, CalendarColors::read(sources.categories, context), settings, zone)
              .build(range, filter);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CalendarEventItem& item = items[i];
        if (item.isPeriod())
            continue;
        const int group = groupOf(item);
        const qint64 older = group % 2 == 0 && group < reminders ? updates.value(item.originalId()) : 0;
        marks.add(item.startDate().toTimeZone(zone).date(), 1,
            { { DayOrder::of(item), group, older, i + 1 }, item.color(), kindWord(item) });
    }
    return marks;
}

void YearMarks::add(QDate day, int count, First first)
{
    Day& held = m_days[day];
    held.count += count;
    const auto same = std::find_if(held.firsts.begin(), held.firsts.end(),
        [&first](const First& one) { return one.kind == first.kind; });
    if (same == held.firsts.end())
        held.firsts.append(std::move(first));
    else if (first.place < same->place)
        *same = std::move(first);
}

QList<DayMarker> YearMarks::markersOf(QDate day, const QList<CalendarEventItem>& holidays) const
{
    QList<First> firsts = m_days.value(day).firsts;
    for (qsizetype i = 0; i < holidays.size(); ++i)
        firsts.append({ { DayOrder::of(holidays[i]), Group::holidays, 0, i }, holidays[i].color(),
            kindWord(holidays[i]) });
    std::stable_sort(
        firsts.begin(), firsts.end(), [](const First& a, const First& b) { return a.place < b.place; });
    QList<DayMarker> markers;
    for (const First& first : std::as_const(firsts)) {
        if (std::none_of(
                markers.cbegin(), markers.cend(), [&](const DayMarker& m) { return m.kind == first.kind; }))
            markers.append({ first.color, first.kind });
        if (markers.size() == 3)
            break;
    }
    return markers;
}
