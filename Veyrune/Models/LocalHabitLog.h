#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

#include <QTimeZone>

// What one user did about one habit on one day: done, slipped or skipped, with an
// amount, a mood and a note. One log per habit, user and day; the day is held as
// its start in the zone it was logged in, which the server keeps as it is.
class LocalHabitLog final : public Model<LocalHabitLog>
{
public:
    static constexpr const char* entityName = "LocalHabitLog";
    enum Property {
        LocalId,
        HabitId,
        UserId,
        LogDate,
        Completed,
        CompletedAt,
        Slipped,
        Value,
        MoodRating,
        Notes,
        CreatedAt,
        UpdatedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    using PersistentModel::setValue;
    using PersistentModel::value;
    LocalHabitLog(const QUuid& localId, const QUuid& habitId, const QUuid& userId, const QDateTime& date);

    // The local start of the day `date` falls on: the day a log holds.
    static QDateTime dayStartOf(const QDateTime& date);
    // A log date taken as it is: a pulled one as the server keeps it (a pull
    // makes tens of thousands of logs, and the time zone arithmetic of each
    // showed in its profile), or a day already worked out by dayStartOf().
    struct DayStart
    {
        QDateTime start;
    };
    LocalHabitLog(const QUuid& localId, const QUuid& habitId, const QUuid& userId, DayStart day);

    // The calendar day a log date stands for, the same in every zone: a day
    // logged in Oslo stays that day on a device in New York.
    static QDate dayOf(const QDateTime& logDate);
    QDate day() const { return dayOf(logDate()); }
    // The start of that day on the calendar of `zone`, for readers that show it
    // or place it among instants.
    QDateTime dayStart(const QTimeZone& zone = QTimeZone::systemTimeZone()) const;

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid habitId() const { return get<QUuid>(HabitId); }
    void setHabitId(const QUuid& v) { set(HabitId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    QDateTime logDate() const { return get<QDateTime>(LogDate); }
    void setLogDate(const QDateTime& v) { set(LogDate, v); }
    bool completed() const { return get<bool>(Completed); }
    void setCompleted(bool v) { set(Completed, v); }
    std::optional<QDateTime> completedAt() const { return get<std::optional<QDateTime>>(CompletedAt); }
    void setCompletedAt(const std::optional<QDateTime>& v) { set(CompletedAt, v); }
    bool slipped() const { return get<bool>(Slipped); }
    void setSlipped(bool v) { set(Slipped, v); }
    std::optional<qint64> value() const { return get<std::optional<qint64>>(Value); }
    void setValue(std::optional<qint64> v) { set(Value, v); }
    std::optional<qint64> moodRating() const { return get<std::optional<qint64>>(MoodRating); }
    void setMoodRating(std::optional<qint64> v) { set(MoodRating, v); }
    std::optional<QString> notes() const { return get<std::optional<QString>>(Notes); }
    void setNotes(const std::optional<QString>& v) { set(Notes, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
