#pragma once

#include "ItemChildRecords.h"

// The columns of a "habits" row, the same as pulled and as sent. Unlike a
// task's, "custom_start_time" and "custom_end_time" are full timestamps;
// "block_times" is the text of a JSON array of UTC date-times.
struct HabitColumns
{
    QUuid id {};
    // The owner, also when a partner sends a habit shared with them.
    QUuid userId {};
    QString title {};
    std::optional<QString> description {};
    QString habitType {};
    std::optional<qint64> targetValue {};
    std::optional<QString> targetUnit {};
    std::optional<QString> targetPer {};
    std::optional<QString> targetCustomUnit {};
    std::optional<qint64> sessionsPerDay {};
    std::optional<QString> blockTimes {};
    qint64 currentStreak = 0;
    qint64 longestStreak = 0;
    qint64 totalCompletions = 0;
    qint64 totalSlips = 0;
    bool incrementEnabled = false;
    std::optional<qint64> incrementValue {};
    std::optional<QString> incrementUnit {};
    std::optional<QString> incrementPer {};
    std::optional<QDateTime> startDate {};
    std::optional<QDateTime> nextDueDay {};
    std::optional<qint64> priority {};
    std::optional<qint64> difficulty {};
    std::optional<QString> timeOfDayType {};
    std::optional<QDateTime> customStartTime {};
    std::optional<QDateTime> customEndTime {};
    std::optional<qint64> durationValue {};
    std::optional<QString> durationUnit {};
    std::optional<QUuid> categoryId {};
    std::optional<QString> categoryName {};
    std::optional<qint64> manualRank {};
    std::optional<qint64> priorityRank {};
    std::optional<QString> shortcutName {};
    std::optional<bool> shortcutEnabled {};
    std::optional<QUuid> partnerUserId {};
    std::optional<QString> partnerName {};
    std::optional<QString> partnerEmail {};
    bool isShared = false;
    std::optional<QString> partnerRole {};
    std::optional<QUuid> habitOwnerId {};
    std::optional<QString> habitOwnerName {};
    QString status {};
    std::optional<QDateTime> pausedAt {};
    std::optional<QString> pausedReason {};
    std::optional<QDateTime> pausedUntil {};
    std::optional<QDateTime> startedAt {};
    std::optional<QDateTime> archivedAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("title", self.title);
        v("description", self.description);
        v("habit_type", self.habitType);
        v("target_value", self.targetValue);
        v("target_unit", self.targetUnit);
        v("target_per", self.targetPer);
        v("target_custom_unit", self.targetCustomUnit);
        v("sessions_per_day", self.sessionsPerDay);
        v("block_times", self.blockTimes);
        v("current_streak", self.currentStreak);
        v("longest_streak", self.longestStreak);
        v("total_completions", self.totalCompletions);
        v("total_slips", self.totalSlips);
        v("increment_enabled", self.incrementEnabled);
        v("increment_value", self.incrementValue);
        v("increment_unit", self.incrementUnit);
        v("increment_per", self.incrementPer);
        v("start_date", self.startDate);
        v("next_due_day", self.nextDueDay);
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("time_of_day_type", self.timeOfDayType);
        v("custom_start_time", self.customStartTime);
        v("custom_end_time", self.customEndTime);
        v("duration_value", self.durationValue);
        v("duration_unit", self.durationUnit);
        v("category_id", self.categoryId);
        v("category_name", self.categoryName);
        v("manual_rank", self.manualRank);
        v("priority_rank", self.priorityRank);
        v("shortcut_name", self.shortcutName);
        v("shortcut_enabled", self.shortcutEnabled);
        v("partner_user_id", self.partnerUserId);
        v("partner_name", self.partnerName);
        v("partner_email", self.partnerEmail);
        v("is_shared", self.isShared);
        v("partner_role", self.partnerRole);
        v("habit_owner_id", self.habitOwnerId);
        v("habit_owner_name", self.habitOwnerName);
        v("status", self.status);
        v("paused_at", self.pausedAt);
        v("paused_reason", self.pausedReason);
        v("paused_until", self.pausedUntil);
        v("started_at", self.startedAt);
        v("archived_at", self.archivedAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    bool operator==(const HabitColumns&) const = default;
};

// A "habits" row as the pull reads it. "last_increment_date" is kept as the
// text the backend sends; nothing reads it as a date. The two keys only the
// pull reads come after the columns the upload shares: a row that fails to
// decode may name another first key than the table's order would.
struct RemoteHabitDTO : HabitColumns
{
    std::optional<QString> lastIncrementDate {};
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        HabitColumns::visit(self, v);
        v("last_increment_date", self.lastIncrementDate);
        v("created_at", self.createdAt);
    }

    static Result<RemoteHabitDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteHabitDTO>(o);
    }
    bool operator==(const RemoteHabitDTO&) const = default;
};

// A habit as sent to "habits"; "created_at" and "last_increment_date" stay the server's.
struct HabitUpsert : HabitColumns
{
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const HabitUpsert&) const = default;
};

// One day's entry of a habit; one row of "habit_logs", the same as pulled and
// as sent. (habit_id, user_id, log_date) is the row's natural key.
struct HabitLogRow
{
    QUuid id {};
    QUuid habitId {};
    QUuid userId {};
    QDateTime logDate {};
    bool completed = false;
    std::optional<QDateTime> completedAt {};
    bool slipped = false;
    std::optional<qint64> value {};
    std::optional<qint64> moodRating {};
    std::optional<QString> notes {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("habit_id", self.habitId);
        v("user_id", self.userId);
        v("log_date", self.logDate);
        v("completed", self.completed);
        v("completed_at", self.completedAt);
        v("slipped", self.slipped);
        v("value", self.value);
        v("mood_rating", self.moodRating);
        v("notes", self.notes);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    // A timestamp may also arrive as a bare date ("2024-05-03").
    static constexpr RecordCoding::Timestamps timestamps = RecordCoding::Timestamps::OrBareDate;
    static Result<HabitLogRow> fromJson(const QJsonObject& o) { return RecordCoding::decode<HabitLogRow>(o); }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const HabitLogRow&) const = default;
};

using RemoteHabitLogDTO = HabitLogRow;
using RemoteHabitLogUpsert = HabitLogRow;
using RemoteHabitNoteDTO = ItemNoteRow<ItemKey::habit>;
using HabitNoteUpload = ItemNoteRow<ItemKey::habit>;
