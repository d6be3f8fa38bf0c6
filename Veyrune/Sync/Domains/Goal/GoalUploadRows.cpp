#include "GoalUploadRows.h"

#include "Veyrune/Sync/Domains/ItemUploadRows.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <QTimeZone>

using RecordFields::readRecord;

namespace {

bool hasVisibleText(const QString& text)
{
    return !text.trimmed().isEmpty();
}

struct DurationUnits
{
    std::optional<QString> unit;
    std::optional<QString> customUnit;
};

// Only one of the two unit columns carries text; "custom" itself never travels.
DurationUnits splitDurationUnit(const LocalGoal& goal)
{
    const std::optional<QString> unit = goal.targetDurationUnit();
    if (!unit)
        return {};
    if (*unit != QLatin1String("custom"))
        return { unit, std::nullopt };
    const std::optional<QString> custom = goal.targetDurationCustomUnit();
    if (custom && hasVisibleText(*custom))
        return { std::nullopt, custom };
    return {};
}

struct TimeOfDayColumns
{
    std::optional<QString> type;
    std::optional<QString> start;
    std::optional<QString> end;
};

// Custom times travel only as a pair and only with the type "custom".
TimeOfDayColumns timeOfDayColumns(const LocalGoal& goal)
{
    const std::optional<QString> type = goal.timeOfDayType();
    const std::optional<QDateTime> start = goal.customStartTime();
    const std::optional<QDateTime> end = goal.customEndTime();
    if (!type) {
        if (!start && !end)
            return { QStringLiteral("morning"), std::nullopt, std::nullopt };
        return {};
    }
    if (*type == QLatin1String("custom")) {
        if (start && end)
            return { type, ColumnCodec::formatTimeOfDay(*start), ColumnCodec::formatTimeOfDay(*end) };
        return {};
    }
    return { type, std::nullopt, std::nullopt };
}

// The owner (and change time) that the row builders fill in themselves.
const RecordFields::ColumnNames& ownerComputed()
{
    static const RecordFields::ColumnNames columns { "user_id" };
    return columns;
}

const RecordFields::ColumnNames& ownerAndTimeComputed()
{
    static const RecordFields::ColumnNames columns { "user_id", "updated_at" };
    return columns;
}

QDateTime orNow(const std::optional<QDateTime>& date)
{
    return date && date->isValid() ? *date : Clock::now();
}

} // namespace

namespace GoalUploadRows {

bool canPushGoal(const LocalGoal& goal, const QUuid& userId)
{
    if (userId.isNull())
        return false;
    const std::optional<QUuid> owner = goal.goalOwnerId();
    return !(goal.isShared() && owner && *owner != userId);
}

QString normalizedUploadStatus(const std::optional<QString>& status)
{
    if (!status)
        return QStringLiteral("todo");
    const QString text = status->trimmed().toLower();
    static const QHash<QString, QString> statuses {
        { QString(), QStringLiteral("todo") },
        { QStringLiteral("todo"), QStringLiteral("todo") },
        { QStringLiteral("to do"), QStringLiteral("todo") },
        { QStringLiteral("not started"), QStringLiteral("todo") },
        { QStringLiteral("new"), QStringLiteral("todo") },
        { QStringLiteral("in_progress"), QStringLiteral("in_progress") },
        { QStringLiteral("in progress"), QStringLiteral("in_progress") },
        { QStringLiteral("active"), QStringLiteral("in_progress") },
        { QStringLiteral("doing"), QStringLiteral("in_progress") },
        { QStringLiteral("blocked"), QStringLiteral("blocked") },
        { QStringLiteral("on hold"), QStringLiteral("blocked") },
        { QStringLiteral("paused"), QStringLiteral("blocked") },
        { QStringLiteral("done"), QStringLiteral("done") },
        { QStringLiteral("complete"), QStringLiteral("done") },
        { QStringLiteral("completed"), QStringLiteral("done") },
        { QStringLiteral("finished"), QStringLiteral("done") },
    };
    return statuses.value(text, QStringLiteral("todo"));
}

QDateTime utcDayStart(const QDateTime& instant)
{
    const QDate day = instant.toUTC().date();
    if (!day.isValid())
        return instant;
    return QDateTime(day, QTime(0, 0), QTimeZone::utc());
}

std::optional<QDateTime> computeNextDueDay(const LocalGoal& goal)
{
    return computeNextDueDay(goal, goal.steps());
}

std::optional<QDateTime> computeNextDueDay(const LocalGoal& goal, const QList<LocalStep*>& steps)
{
    std::optional<QDateTime> next;
    if (const std::optional<QDateTime> target = goal.targetDate())
        next = utcDayStart(*target);
    for (const LocalStep* step : steps) {
        const std::optional<QDateTime> due = step->dueDate();
        if (step->completed() || !due)
            continue;
        const QDateTime day = utcDayStart(*due);
        if (!next || day < *next)
            next = day;
    }
    return next;
}

bool goalTitleOrder(const LocalGoal& first, const LocalGoal& second)
{
    return first.title() < second.title();
}

GoalUpload goalUploadRow(const LocalGoal& goal, const QUuid& userId)
{
    static const RecordFields::Renames renames { { "description", "desc" } };
    static const RecordFields::ColumnNames computed { "user_id", "status", "target_duration_unit",
        "target_duration_custom_unit", "time_of_day_type", "custom_start_time", "custom_end_time",
        "block_times" };
    GoalUpload row = readRecord<GoalUpload>(goal, renames, computed);
    row.userId = userId;
    row.status = normalizedUploadStatus(goal.status());
    const DurationUnits units = splitDurationUnit(goal);
    row.targetDurationUnit = units.unit;
    row.targetDurationCustomUnit = units.customUnit;
    const TimeOfDayColumns timeOfDay = timeOfDayColumns(goal);
    row.timeOfDayType = timeOfDay.type;
    row.customStartTime = timeOfDay.start;
    row.customEndTime = timeOfDay.end;
    row.blockTimes = ColumnCodec::blockTimesJSON(goal.blockTimes());
    return row;
}

std::optional<StepUpload> stepUploadRow(const LocalStep& step, const QHash<QUuid, QUuid>& owners)
{
    const auto owner = owners.constFind(step.localId());
    if (owner == owners.constEnd())
        return std::nullopt;
    static const RecordFields::ColumnNames computed { "goal_id", "pending", "deleted_at" };
    StepUpload row = readRecord<StepUpload>(step, {}, computed);
    row.goalId = *owner;
    row.pending = false;
    return row;
}

std::optional<StepUpload> stepUploadRow(const LocalStep& step, const QList<LocalGoal*>& goals)
{
    return stepUploadRow(step, stepOwners(goals));
}

QHash<QUuid, QUuid> stepOwners(const QList<LocalGoal*>& goals)
{
    QHash<QUuid, QUuid> owners;
    for (const LocalGoal* goal : goals) {
        for (const LocalStep* step : goal->steps()) {
            if (!owners.contains(step->localId()))
                owners.insert(step->localId(), goal->localId());
        }
    }
    return owners;
}

CategoryUpload categoryUploadRow(const LocalCategory& category, const QUuid& userId)
{
    CategoryUpload row = readRecord<CategoryUpload>(category, {}, ownerAndTimeComputed());
    row.userId = userId;
    row.updatedAt = orNow(category.updatedAt());
    return row;
}

TagUpload tagUploadRow(const LocalTag& tag, const QUuid& userId)
{
    TagUpload row = readRecord<TagUpload>(tag, {}, ownerAndTimeComputed());
    row.userId = userId;
    row.updatedAt = orNow(tag.updatedAt());
    return row;
}

EntityTypeColorUpload entityTypeColorUploadRow(const LocalEntityTypeColor& color, const QUuid& userId)
{
    EntityTypeColorUpload row = readRecord<EntityTypeColorUpload>(color, {}, ownerComputed());
    row.userId = userId;
    return row;
}

TimerSessionUpload timerSessionUploadRow(const LocalTimerSession& session, const QUuid& userId)
{
    TimerSessionUpload row = readRecord<TimerSessionUpload>(session, {}, ownerComputed());
    row.userId = userId;
    return row;
}

NoteUpload noteUploadRow(const LocalNote& note, const QUuid& userId)
{
    return ItemUploadRows::noteRow<NoteUpload>(note, userId);
}

NotificationUpload notificationUploadRow(const LocalGoalNotification& notification)
{
    return ItemUploadRows::notificationRow<NotificationUpload>(notification);
}

LinkUpload linkUploadRow(const LocalGoalTag& link)
{
    return { link.goalId(), link.tagId(), orNow(link.createdAt()) };
}

CatLinkUpload catLinkUploadRow(const LocalGoalCategory& link)
{
    return { link.goalId(), link.categoryId(), orNow(link.createdAt()) };
}

ParticipantProgressUpload participantProgressUploadRow(const LocalParticipantProgress& progress)
{
    return readRecord<ParticipantProgressUpload>(progress);
}

ParticipantSettingsUpload participantSettingsUploadRow(const LocalParticipantSettings& settings)
{
    static const RecordFields::ColumnNames computed { "custom_start_time", "custom_end_time" };
    ParticipantSettingsUpload row = readRecord<ParticipantSettingsUpload>(settings, {}, computed);
    row.customStartTime = ColumnCodec::formatTimeOfDay(settings.customStartTime());
    row.customEndTime = ColumnCodec::formatTimeOfDay(settings.customEndTime());
    return row;
}

} // namespace GoalUploadRows
