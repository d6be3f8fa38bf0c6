#include "YearMarks.h"

#include "CalendarColors.h"
#include "CalendarItemBuilder.h"
#include "CalendarKindRules.h"
#include "CalendarSettings.h"
#include "CalendarSources.h"
#include "RecordTraits.h"

#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalAppointmentTag.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

using Case = CalendarEventItem::Case;

constexpr qint64 DayMs = 24 * 3600 * 1000;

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
struct TagLink;
template <>
struct TagLink<LocalGoal>
{
    using Type = LocalGoalTag;
};
template <>
struct TagLink<LocalTask>
{
    using Type = LocalTaskTag;
};
template <>
struct TagLink<LocalEvent>
{
    using Type = LocalEventTag;
};
template <>
struct TagLink<LocalAppointment>
{
    using Type = LocalAppointmentTag;
};

// The column a record's steps and tag links name it by: "goalId".
template <typename Record>
QString parentKey()
{
    return entityType<Record>() + QStringLiteral("Id");
}

// A row some other table names by its `localId` in `column`.
Predicate namedBy(
    const EntityDescription& table, const QString& column, const Predicate& where = Predicate::all())
{
    // Rows naming none are left out, so that the opposite is never unknown.
    return Predicate::inSelect(
        QStringLiteral("localId"), table, column, Predicate::isNotNull(column) && where);
}

// Records whose one item stands on the day they start, as they are stored: no repeat,
// no length of their own (their end is their target), no steps and no blocks. Never
// unknown for a row, so that its opposite keeps exactly the others.
template <typename Record>
Predicate standsAlone()
{
    const QString repeats = QStringLiteral("repeatsEnabled");
    const QString length = QStringLiteral("targetDurationValue");
    // Asked as "not one that repeats", which no index serves: the one on `repeatsEnabled`
    // holds nearly every row of a store under null or false, where the date's holds the year.
    return !(Predicate::isNotNull(repeats) && Predicate::equal(repeats, true))
        && !(Predicate::isNotNull(length) && Predicate::greater(length, 0))
        && !namedBy(RecordTraits<Record>::Step::entityDescription(), parentKey<Record>())
        && !namedBy(LocalTimeBlock::entityDescription(), QStringLiteral("entityId"));
}

// Not `asciiWord` in any case, null included; asked so that no index on the key, which
// holds nearly every row under another word, is taken over the date's.
Predicate isNot(const QString& key, const QString& asciiWord)
{
    return !(Predicate::isNotNull(key) && Predicate::equalIgnoringCase(key, asciiWord));
}

// What of a lone record shows: an open one, for a kind that closes; through the filter.
template <typename Record>
Predicate shownAlone(const CalendarFilterSelection& filter)
{
    Predicate shown = Predicate::isNull(QStringLiteral("deletedAt"));
    if constexpr (CalendarKindRules<itemKindOf<Record>>::closesWhenDoneOrCancelled) {
        const QString status = QStringLiteral("status");
        shown = shown && isNot(status, QStringLiteral("done")) && isNot(status, QStringLiteral("completed"))
            && isNot(QStringLiteral("lifecycleStatus"), QStringLiteral("cancelled"));
    }
    const QString category = QStringLiteral("categoryId");
    if (!filter.hiddenCategoryIds.isEmpty())
        shown = shown
            && !(Predicate::isNotNull(category) && Predicate::inIds(category, filter.hiddenCategoryIds));
    if (!filter.hiddenTagIds.isEmpty())
        shown = shown
            && !namedBy(TagLink<Record>::Type::entityDescription(), parentKey<Record>(),
                Predicate::inIds(QStringLiteral("tagId"), filter.hiddenTagIds));
    return shown;
}

// A stretch of the range over which the zone keeps one offset, [from, to).
struct Stretch
{
    QDateTime from;
    QDateTime to;
    qint64 offsetMs;
};

QList<Stretch> stretchesOf(const VisibleRange& range, const QTimeZone& zone)
{
    QList<Stretch> stretches;
    QDateTime from = range.start;
    // The range holds its last instant.
    const QDateTime end = range.end.addMSecs(1);
    for (const QTimeZone::OffsetData& change : zone.transitions(range.start, range.end)) {
        if (change.atUtc <= from || change.atUtc >= end)
            continue;
        stretches.append({ from, change.atUtc, qint64(zone.offsetFromUtc(from)) * 1000 });
        from = change.atUtc;
    }
    stretches.append({ from, end, qint64(zone.offsetFromUtc(from)) * 1000 });
    return stretches;
}

QDate dayOfBucket(qint64 bucket)
{
    return QDate(1970, 1, 1).addDays(bucket);
}

qint64 olderBy(const std::optional<QDateTime>& updatedAt)
{
    // Newest first; a record never stamped last.
    return updatedAt ? -updatedAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
}

template <typename Record>
void addUpdates(const QList<Record*>& records, QHash<QUuid, qint64>& updates)
{
    for (const Record* record : records)
        updates.insert(record->localId(), olderBy(record->updatedAt()));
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

// What the store counts of one kind: its lone records, by the day they start on, in
// each stretch of one offset; the ones over several days named in `spanning` instead.
template <typename Record>
struct LoneCount
{
    ModelContext& context;
    const CalendarFilterSelection& filter;
    const QList<Stretch>& stretches;
    qint64 widestOffset;

    // `key` the date a record stands at: its start, or its target where it has none.
    void read(const QString& key, const Predicate& dated, const CalendarColors& colors,
        const std::function<void(QDate, int, YearMarks::First)>& add, QSet<QUuid>& spanning) const
    {
        const QString start = QStringLiteral("startDate");
        const QString target = QStringLiteral("targetDate");
        const QString auto_ = QStringLiteral("isAutoScheduled");
        const QString updated = QStringLiteral("updatedAt");
        const Predicate kept = shownAlone<Record>(filter) && standsAlone<Record>() && dated;
        for (const Stretch& stretch : stretches) {
            StoreReader::Buckets buckets { .key = key,
                .origin = -stretch.offsetMs,
                .width = DayMs,
                // A record without a start stands at its target, which is then its end too.
                .end = key == start ? target : QString(),
                // Read in the widest offset, an end is never taken for an earlier day than its own.
                .endOrigin = -widestOffset,
                .firstBy = { { auto_, Qt::AscendingOrder }, { key, Qt::AscendingOrder },
                    { updated, Qt::DescendingOrder } },
                .properties
                = { QStringLiteral("localId"), auto_, key, updated, QStringLiteral("categoryId") } };
            const Predicate within
                = Predicate::greaterOrEqual(key, stretch.from) && Predicate::less(key, stretch.to);
            // A failed read shows the kind's lone records unmarked, as a failed fetch shows no records.
            (void)context.reader().readBucketFirsts(Record::entityDescription(), kept && within, buckets,
                [&](qint64 bucket, qint64 count, const QVariantList& first) {
                    if (count == 0) {
                        spanning.insert(first[0].toUuid());
                        return;
                    }
                    const std::optional<QUuid> category
                        = first[4].isNull() ? std::nullopt : std::optional<QUuid>(first[4].toUuid());
                    const QDateTime updatedAt = first[3].toDateTime();
                    add(dayOfBucket(bucket), int(count),
                        { { { first[1].toBool(), first[2].toDateTime() }, groupOf<Record>(),
                              olderBy(updatedAt.isValid() ? std::optional(updatedAt) : std::nullopt), 0 },
                            colors.colorFor(category, kindName<Record>()), entityType<Record>() });
                });
        }
    }
};

YearMarks YearMarks::read(ModelContext& context, const VisibleRange& range,
    const CalendarFilterSelection& filter, const CalendarSettings& settings, const QTimeZone& zone)
{
    YearMarks marks;
    const QList<Stretch> stretches = stretchesOf(range, zone);
    qint64 widest = std::numeric_limits<qint64>::min();
    for (const Stretch& stretch : stretches)
        widest = std::max(widest, stretch.offsetMs);
    // The categories' colours first, from the categories alone: the built part reads them again.
    auto categories = context.fetch<LocalCategory>();
    const CalendarColors colors
        = CalendarColors::read(categories.ok() ? categories.value() : QList<LocalCategory*> {}, context);
    const auto add = [&marks](QDate day, int count, First first) { marks.add(day, count, std::move(first)); };
    QHash<QString, Predicate> built;
    const auto countKind = [&]<typename Record>(Record*) {
        QSet<QUuid> spanning;
        if (filter.shows(kindName<Record>())) {
            const LoneCount<Record> lone { context, filter, stretches, widest };
            const QString start = QStringLiteral("startDate");
            lone.read(start, Predicate::isNotNull(start), colors, add, spanning);
            // "No start" asked as "not one with a start", which the start's index (holding the
            // store's undated rows under null) does not serve.
            lone.read(QStringLiteral("targetDate"), !Predicate::isNotNull(start), colors, add, spanning);
        }
        built.insert(Record::entityDescription().name(), !standsAlone<Record>() || namedAmong(spanning));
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
