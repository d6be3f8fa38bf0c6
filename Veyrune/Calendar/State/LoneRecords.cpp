#include "LoneRecords.h"

#include "CalendarKindRules.h"
#include "RecordTraits.h"

#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalAppointmentTag.h"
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
#include <utility>

namespace {

constexpr qint64 DayMs = 24 * 3600 * 1000;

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

std::optional<QDateTime> dateOrNone(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toDateTime());
}

// One kind's lone records standing at `key` (their start, or their target where they have none)
// among the `dated` rows, stretch by stretch.
template <typename Record>
void readAt(ModelContext& context, const Predicate& shown, const QList<Stretch>& stretches,
    qint64 widestOffset, int perDay, const QString& key, const Predicate& dated, LoneRecords& lone)
{
    const QString start = QStringLiteral("startDate");
    const QString target = QStringLiteral("targetDate");
    const QString auto_ = QStringLiteral("isAutoScheduled");
    const QString updated = QStringLiteral("updatedAt");
    const Predicate kept = shown && standsAlone<Record>() && dated;
    for (const Stretch& stretch : stretches) {
        const StoreReader::Buckets buckets { .key = key,
            .origin = -stretch.offsetMs,
            .width = DayMs,
            // A record without a start stands at its target, which is then its end too.
            .end = key == start ? target : QString(),
            // Read in the widest offset, an end is never taken for an earlier day than its own.
            .endOrigin = -widestOffset,
            .firstBy = { { auto_, Qt::AscendingOrder }, { key, Qt::AscendingOrder },
                { updated, Qt::DescendingOrder } },
            .firsts = perDay,
            .properties = { QStringLiteral("localId"), auto_, key, updated, QStringLiteral("categoryId"),
                QStringLiteral("title"), target } };
        const Predicate within
            = Predicate::greaterOrEqual(key, stretch.from) && Predicate::less(key, stretch.to);
        // A failed read shows the kind's lone records unmarked, as a failed fetch shows no records.
        std::optional<qint64> counted;
        (void)context.reader().readBucketFirsts(Record::entityDescription(), kept && within, buckets,
            [&](qint64 bucket, qint64 count, const QVariantList& first) {
                if (count == 0) {
                    lone.spanning.insert(first[0].toUuid());
                    return;
                }
                LoneDay& day = lone.days[dayOfBucket(bucket)];
                // Each of a bucket's firsts comes with its count. A day that changes its offset
                // comes in two stretches, and a kind's records at their start and at their target
                // in two reads, each counting its own part.
                if (std::exchange(counted, bucket) != bucket)
                    day.count += int(count);
                day.firsts.append({ first[0].toUuid(), first[5].toString(), first[1].toBool(),
                    first[2].toDateTime(), dateOrNone(first[6]), dateOrNone(first[3]),
                    first[4].isNull() ? std::nullopt : std::optional<QUuid>(first[4].toUuid()) });
            });
    }
}

bool comesBefore(const LoneRow& a, const LoneRow& b)
{
    return std::tuple(a.autoScheduled, a.at, a.olderBy()) < std::tuple(b.autoScheduled, b.at, b.olderBy());
}

} // namespace

qint64 LoneRow::olderBy(const std::optional<QDateTime>& updatedAt)
{
    return updatedAt ? -updatedAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
}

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

template <typename Record>
LoneRecords readLoneRecords(ModelContext& context, const VisibleRange& range,
    const CalendarFilterSelection& filter, const QTimeZone& zone, int perDay, const QSet<QUuid>& except)
{
    LoneRecords lone;
    if (!filter.shows(kindName<Record>()))
        return lone;
    const QList<Stretch> stretches = stretchesOf(range, zone);
    qint64 widest = std::numeric_limits<qint64>::min();
    for (const Stretch& stretch : stretches)
        widest = std::max(widest, stretch.offsetMs);
    const QString start = QStringLiteral("startDate");
    Predicate shown = shownAlone<Record>(filter);
    if (!except.isEmpty())
        shown = shown && !Predicate::inIds(QStringLiteral("localId"), except);
    readAt<Record>(context, shown, stretches, widest, perDay, start, Predicate::isNotNull(start), lone);
    // "No start" asked as "not one with a start", which the start's index (holding the
    // store's undated rows under null) does not serve.
    readAt<Record>(context, shown, stretches, widest, perDay, QStringLiteral("targetDate"),
        !Predicate::isNotNull(start), lone);
    for (LoneDay& day : lone.days) {
        std::stable_sort(day.firsts.begin(), day.firsts.end(), comesBefore);
        if (day.firsts.size() > perDay)
            day.firsts.resize(perDay);
    }
    return lone;
}

#define VEYRUNE_LONE_RECORDS(Record)                                                                         \
    template Predicate standsAlone<Record>();                                                                \
    template LoneRecords readLoneRecords<Record>(ModelContext&, const VisibleRange&,                         \
        const CalendarFilterSelection&, const QTimeZone&, int, const QSet<QUuid>&);
VEYRUNE_LONE_RECORDS(LocalGoal)
VEYRUNE_LONE_RECORDS(LocalTask)
VEYRUNE_LONE_RECORDS(LocalEvent)
VEYRUNE_LONE_RECORDS(LocalAppointment)
#undef VEYRUNE_LONE_RECORDS
