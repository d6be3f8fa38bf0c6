#include "ScheduleFieldSet.h"

namespace ScheduleFieldSet {

using namespace FieldEntry;
using OptString = std::optional<QString>;
using OptDate = std::optional<QDateTime>;
using OptInt = std::optional<qint64>;
using OptUuid = std::optional<QUuid>;

PropertyList identity()
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        // The lists' alphabetical order; equal titles keep the lists' order, newest change first.
        of<QString>("title").collatedNewestFirst(QStringLiteral("updatedAt")),
        of<OptString>("desc"),
    };
}

PropertyList dates()
{
    return {
        of<OptDate>("startDate").indexed(),
        of<OptInt>("priority"),
        of<OptInt>("difficulty"),
        of<OptDate>("targetDate").indexed(),
        of<OptDate>("nextDueDay"),
    };
}

PropertyList planning()
{
    return planning({});
}

namespace {

// The lists' manual order, with the filters they keep their rows by: a walk over the
// order's keys then reads the index alone. A list kept by more columns than every
// kind's had the shorter index before.
PropertyEntry manualOrder(const QStringList& listedBy)
{
    const QStringList everyKind { QStringLiteral("updatedAt"), QStringLiteral("isShared"),
        QStringLiteral("odysseyId"), QStringLiteral("deletedAt") };
    PropertyEntry rank = FieldEntry::of<OptInt>("manualRank").indexedWith(everyKind + listedBy);
    return listedBy.isEmpty() ? rank : std::move(rank).replacesIndexWith(everyKind);
}

} // namespace

PropertyList planning(const QStringList& listedBy)
{
    return {
        of<OptInt>("targetDurationValue"),
        of<OptString>("targetDurationUnit"),
        of<OptString>("targetDurationPer"),
        of<OptString>("targetDurationCustomUnit"),
        of<std::optional<bool>>("repeatsEnabled").indexed(),
        of<OptInt>("repeatsCount"),
        of<OptString>("repeatsPer"),
        of<OptString>("repeatsMode"),
        of<OptString>("repeatsWeekdays"),
        of<OptString>("repeatsMonthDays"),
        of<OptString>("repeatsOrdinal"),
        of<OptString>("repeatsDayType"),
        of<OptString>("repeatsMonths"),
        of<OptString>("repeatsEndType"),
        of<OptDate>("repeatsEndDate"),
        of<OptInt>("repeatsEndOccurrences"),
        of<OptUuid>("seriesId"),
        of<OptInt>("occurrenceIndex"),
        manualOrder(listedBy),
        of<OptInt>("priorityRank"),
        of<OptInt>("dueDateRank"),
        of<OptUuid>("categoryId"),
        of<OptString>("categoryName"),
        of<OptUuid>("partnerUserId"),
        of<OptString>("partnerName"),
        of<OptString>("partnerEmail"),
        of<OptString>("timeOfDayType"),
        of<OptDate>("customStartTime"),
        of<OptDate>("customEndTime"),
    };
}

PropertyList sharing(const QString& owner)
{
    return {
        of<bool>("isShared").defaultTo(false).indexed(),
        of<OptString>("partnerRole"),
        PropertyEntry::value<OptUuid>(owner + QStringLiteral("OwnerId")),
        PropertyEntry::value<OptString>(owner + QStringLiteral("OwnerName")),
    };
}

PropertyList automation()
{
    return {
        of<bool>("autoRescheduleEnabled").defaultTo(false),
        of<OptString>("autoRescheduleStrategy"),
        of<bool>("autoRescheduleOnMiss").defaultTo(true),
        of<qint64>("autoRescheduleBufferDays").defaultTo(1),
        of<bool>("isAutoScheduled").defaultTo(false),
        of<OptString>("shortcutName"),
        of<bool>("shortcutEnabled").defaultTo(false),
    };
}

PropertyList membership()
{
    return {
        // The lists leave out the few rows in an odyssey or removed: found by these alone.
        of<OptUuid>("odysseyId").indexedWhereSet(),
        of<OptInt>("odysseyOrder"),
        // The lists' newest-first order (completed rows, shared rows), their filters beside it.
        of<QDateTime>("updatedAt")
            .indexedWith({ QStringLiteral("status"), QStringLiteral("isShared"), QStringLiteral("odysseyId"),
                QStringLiteral("deletedAt") }),
        of<bool>("pending").defaultTo(true),
        of<OptDate>("deletedAt").indexedWhereSet(),
    };
}

PropertyList laterEntries()
{
    return {
        of<OptString>("repeatsTimeZone"),
    };
}

PropertyList goalTaskHead(const QString& owner)
{
    const PropertyList blockTimes { of<QList<QDateTime>>("blockTimes").defaultEmpty() };
    const PropertyList workTimes { of<OptDate>("startedAt"), of<OptDate>("completedAt") };
    // Indexed: the lists find the done goals by it.
    const PropertyList status { of<OptString>("status").indexed() };
    return identity() + dates() + planning() + blockTimes + sharing(owner) + automation() + workTimes
        + membership() + status;
}

PropertyList eventHead(const QString& owner)
{
    const PropertyList place { of<OptString>("location"), of<OptString>("attendees") };
    // Indexed: the lists leave out the done and the cancelled rows, found by these.
    const PropertyList states { of<OptString>("status").indexedWhereSet(),
        of<OptString>("lifecycleStatus").indexedWhereSet(), of<OptDate>("originalStartDate") };
    const PropertyList checklist { of<bool>("checklistContributorsOnly").defaultTo(false) };
    // The open rows the lists keep: neither done nor cancelled.
    const PropertyList schedule = planning({ QStringLiteral("status"), QStringLiteral("lifecycleStatus") });
    return identity() + place + dates() + states + schedule + sharing(owner) + automation() + checklist
        + membership();
}

} // namespace ScheduleFieldSet
