#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

#include <memory>

// A participant's own settings for a habit someone shared with them, beside the
// habit's values of the same names. The shared-habit view waits for the signed-in
// user's row, so the screen creates one for the habit and user when none exists.
class LocalParticipantHabitSettings final : public Model<LocalParticipantHabitSettings>
{
public:
    static constexpr const char* entityName = "LocalParticipantHabitSettings";
    enum Property {
        LocalId,
        HabitId,
        UserId,
        Priority,
        Difficulty,
        StartDate,
        TargetValue,
        TargetUnit,
        TargetPer,
        TargetCustomUnit,
        CategoryId,
        CategoryName,
        ManualRank,
        PausedAt,
        PausedReason,
        PausedUntil,
        ShortcutName,
        ShortcutEnabled,
        CreatedAt,
        UpdatedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalParticipantHabitSettings() = default;
    LocalParticipantHabitSettings(const QUuid& habitId, const QUuid& userId);
    // The row a device makes when the user first opens a shared habit: it
    // holds no choice yet, so it carries the earliest change time and yields
    // to any row the user's other devices stored already.
    static std::unique_ptr<LocalParticipantHabitSettings> unchosen(const QUuid& habitId, const QUuid& userId);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid habitId() const { return get<QUuid>(HabitId); }
    void setHabitId(const QUuid& v) { set(HabitId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    std::optional<qint64> priority() const { return get<std::optional<qint64>>(Priority); }
    void setPriority(std::optional<qint64> v) { set(Priority, v); }
    std::optional<qint64> difficulty() const { return get<std::optional<qint64>>(Difficulty); }
    void setDifficulty(std::optional<qint64> v) { set(Difficulty, v); }
    std::optional<QDateTime> startDate() const { return get<std::optional<QDateTime>>(StartDate); }
    void setStartDate(const std::optional<QDateTime>& v) { set(StartDate, v); }
    std::optional<qint64> targetValue() const { return get<std::optional<qint64>>(TargetValue); }
    void setTargetValue(std::optional<qint64> v) { set(TargetValue, v); }
    std::optional<QString> targetUnit() const { return get<std::optional<QString>>(TargetUnit); }
    void setTargetUnit(const std::optional<QString>& v) { set(TargetUnit, v); }
    std::optional<QString> targetPer() const { return get<std::optional<QString>>(TargetPer); }
    void setTargetPer(const std::optional<QString>& v) { set(TargetPer, v); }
    std::optional<QString> targetCustomUnit() const { return get<std::optional<QString>>(TargetCustomUnit); }
    void setTargetCustomUnit(const std::optional<QString>& v) { set(TargetCustomUnit, v); }
    std::optional<QUuid> categoryId() const { return get<std::optional<QUuid>>(CategoryId); }
    void setCategoryId(const std::optional<QUuid>& v) { set(CategoryId, v); }
    std::optional<QString> categoryName() const { return get<std::optional<QString>>(CategoryName); }
    void setCategoryName(const std::optional<QString>& v) { set(CategoryName, v); }
    std::optional<qint64> manualRank() const { return get<std::optional<qint64>>(ManualRank); }
    void setManualRank(std::optional<qint64> v) { set(ManualRank, v); }
    std::optional<QDateTime> pausedAt() const { return get<std::optional<QDateTime>>(PausedAt); }
    void setPausedAt(const std::optional<QDateTime>& v) { set(PausedAt, v); }
    std::optional<QString> pausedReason() const { return get<std::optional<QString>>(PausedReason); }
    void setPausedReason(const std::optional<QString>& v) { set(PausedReason, v); }
    std::optional<QDateTime> pausedUntil() const { return get<std::optional<QDateTime>>(PausedUntil); }
    void setPausedUntil(const std::optional<QDateTime>& v) { set(PausedUntil, v); }
    std::optional<QString> shortcutName() const { return get<std::optional<QString>>(ShortcutName); }
    void setShortcutName(const std::optional<QString>& v) { set(ShortcutName, v); }
    bool shortcutEnabled() const { return get<bool>(ShortcutEnabled); }
    void setShortcutEnabled(bool v) { set(ShortcutEnabled, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
