#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAppRef.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventCategory.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Models/LocalEventShortcut.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalEventTimerSession.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskAppRef.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Models/WallClockTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>

// The models built on shared field sets reach their properties through position
// enumerations written apart from the entry lists: every typed accessor must
// read and write the entry of its own name, and no other. One table per model
// lists its accessors; every entry gets a value of its own.
namespace {

template <typename T>
T sample(int index)
{
    if constexpr (std::is_same_v<T, QUuid>)
        return QUuid::createUuidV5(QUuid(), QString::number(index));
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("value %1").arg(index);
    else if constexpr (std::is_same_v<T, QDateTime>)
        return QDateTime(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC).addSecs(index * 61);
    else if constexpr (std::is_same_v<T, QList<QDateTime>>)
        return { sample<QDateTime>(index), sample<QDateTime>(index + 100) };
    else if constexpr (std::is_same_v<T, bool>)
        return index % 2 == 1;
    else
        return T(Q_INT64_C(4294967296) + index); // past 32 bits: a narrower accessor would wrap it
}

// A time of day the user chose: its accessors keep the clock time, not the instant.
struct ClockTime
{
    std::optional<QDateTime> chosen;
};

// The value an accessor of type V is given: the sample, in an optional where it takes one.
template <typename V>
struct SampleOf
{
    static V at(int index) { return sample<V>(index); }
};
template <typename T>
struct SampleOf<std::optional<T>>
{
    static std::optional<T> at(int index) { return sample<T>(index); }
};
template <>
struct SampleOf<ClockTime>
{
    static ClockTime at(int index) { return { sample<QDateTime>(index) }; }
};

// One entry of a model: its name, and the typed setter and getter of a value of type V.
template <typename V, typename Set, typename Get>
struct Field
{
    using Value = V;
    const char* name;
    Set set;
    Get get;
};

template <typename V, typename Set, typename Get>
Field<V, Set, Get> field(const char* name, Set set, Get get)
{
    return { name, set, get };
}

class AccessorRecorder
{
public:
    template <typename M, typename Setter, typename Getter, typename V>
    void expect(M& model, const char* name, Setter set, Getter get, const V& value)
    {
        (model.*set)(value);
        EXPECT_EQ((model.*get)(), value) << name;
        const QVariant stored = toStoredVariant(value);
        EXPECT_EQ(model.valueForKey(QString::fromLatin1(name)), stored) << name;
        m_written.insert(QString::fromLatin1(name), stored);
    }
    template <typename M, typename Setter, typename Getter>
    void expect(M& model, const char* name, Setter set, Getter get, const ClockTime& value)
    {
        (model.*set)(value.chosen);
        const std::optional<QDateTime> read = (model.*get)();
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->toLocalTime().time(), value.chosen->toLocalTime().time()) << name;
        const QVariant stored = toStoredVariant(WallClockTime::stored(value.chosen));
        EXPECT_EQ(model.valueForKey(QString::fromLatin1(name)), stored) << name;
        m_written.insert(QString::fromLatin1(name), stored);
    }

    void expectAllKept(const PersistentModel& model) const
    {
        for (auto it = m_written.begin(); it != m_written.end(); ++it)
            EXPECT_EQ(model.valueForKey(it.key()), it.value()) << it.key().toStdString();
    }

private:
    QVariantMap m_written;
};

// Per model: one made for the test, and its typed accessors in entry order.
template <typename M>
struct Accessors;

template <>
struct Accessors<LocalGoal>
{
    static constexpr const char* Name = "LocalGoal";
    static auto make()
    {
        return std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalGoal::setLocalId, &LocalGoal::localId),
            field<QString>("title", &LocalGoal::setTitle, &LocalGoal::title),
            field<std::optional<QString>>("desc", &LocalGoal::setDesc, &LocalGoal::desc),
            field<std::optional<QDateTime>>("startDate", &LocalGoal::setStartDate, &LocalGoal::startDate),
            field<std::optional<qint64>>("priority", &LocalGoal::setPriority, &LocalGoal::priority),
            field<std::optional<qint64>>("difficulty", &LocalGoal::setDifficulty, &LocalGoal::difficulty),
            field<std::optional<QDateTime>>("targetDate", &LocalGoal::setTargetDate, &LocalGoal::targetDate),
            field<std::optional<QDateTime>>("nextDueDay", &LocalGoal::setNextDueDay, &LocalGoal::nextDueDay),
            field<std::optional<qint64>>(
                "targetDurationValue", &LocalGoal::setTargetDurationValue, &LocalGoal::targetDurationValue),
            field<std::optional<QString>>(
                "targetDurationUnit", &LocalGoal::setTargetDurationUnit, &LocalGoal::targetDurationUnit),
            field<std::optional<QString>>(
                "targetDurationPer", &LocalGoal::setTargetDurationPer, &LocalGoal::targetDurationPer),
            field<std::optional<QString>>("targetDurationCustomUnit", &LocalGoal::setTargetDurationCustomUnit,
                &LocalGoal::targetDurationCustomUnit),
            field<std::optional<bool>>(
                "repeatsEnabled", &LocalGoal::setRepeatsEnabled, &LocalGoal::repeatsEnabled),
            field<std::optional<qint64>>(
                "repeatsCount", &LocalGoal::setRepeatsCount, &LocalGoal::repeatsCount),
            field<std::optional<QString>>("repeatsPer", &LocalGoal::setRepeatsPer, &LocalGoal::repeatsPer),
            field<std::optional<QString>>("repeatsMode", &LocalGoal::setRepeatsMode, &LocalGoal::repeatsMode),
            field<std::optional<QString>>(
                "repeatsWeekdays", &LocalGoal::setRepeatsWeekdays, &LocalGoal::repeatsWeekdays),
            field<std::optional<QString>>(
                "repeatsMonthDays", &LocalGoal::setRepeatsMonthDays, &LocalGoal::repeatsMonthDays),
            field<std::optional<QString>>(
                "repeatsOrdinal", &LocalGoal::setRepeatsOrdinal, &LocalGoal::repeatsOrdinal),
            field<std::optional<QString>>(
                "repeatsDayType", &LocalGoal::setRepeatsDayType, &LocalGoal::repeatsDayType),
            field<std::optional<QString>>(
                "repeatsMonths", &LocalGoal::setRepeatsMonths, &LocalGoal::repeatsMonths),
            field<std::optional<QString>>(
                "repeatsEndType", &LocalGoal::setRepeatsEndType, &LocalGoal::repeatsEndType),
            field<std::optional<QDateTime>>(
                "repeatsEndDate", &LocalGoal::setRepeatsEndDate, &LocalGoal::repeatsEndDate),
            field<std::optional<qint64>>("repeatsEndOccurrences", &LocalGoal::setRepeatsEndOccurrences,
                &LocalGoal::repeatsEndOccurrences),
            field<std::optional<QUuid>>("seriesId", &LocalGoal::setSeriesId, &LocalGoal::seriesId),
            field<std::optional<qint64>>(
                "occurrenceIndex", &LocalGoal::setOccurrenceIndex, &LocalGoal::occurrenceIndex),
            field<std::optional<qint64>>("manualRank", &LocalGoal::setManualRank, &LocalGoal::manualRank),
            field<std::optional<qint64>>(
                "priorityRank", &LocalGoal::setPriorityRank, &LocalGoal::priorityRank),
            field<std::optional<qint64>>("dueDateRank", &LocalGoal::setDueDateRank, &LocalGoal::dueDateRank),
            field<std::optional<QUuid>>("categoryId", &LocalGoal::setCategoryId, &LocalGoal::categoryId),
            field<std::optional<QString>>(
                "categoryName", &LocalGoal::setCategoryName, &LocalGoal::categoryName),
            field<std::optional<QUuid>>(
                "partnerUserId", &LocalGoal::setPartnerUserId, &LocalGoal::partnerUserId),
            field<std::optional<QString>>("partnerName", &LocalGoal::setPartnerName, &LocalGoal::partnerName),
            field<std::optional<QString>>(
                "partnerEmail", &LocalGoal::setPartnerEmail, &LocalGoal::partnerEmail),
            field<std::optional<QString>>(
                "timeOfDayType", &LocalGoal::setTimeOfDayType, &LocalGoal::timeOfDayType),
            field<ClockTime>("customStartTime", &LocalGoal::setCustomStartTime, &LocalGoal::customStartTime),
            field<ClockTime>("customEndTime", &LocalGoal::setCustomEndTime, &LocalGoal::customEndTime),
            field<QList<QDateTime>>("blockTimes", &LocalGoal::setBlockTimes, &LocalGoal::blockTimes),
            field<bool>("isShared", &LocalGoal::setIsShared, &LocalGoal::isShared),
            field<std::optional<QString>>("partnerRole", &LocalGoal::setPartnerRole, &LocalGoal::partnerRole),
            field<std::optional<QUuid>>("goalOwnerId", &LocalGoal::setGoalOwnerId, &LocalGoal::goalOwnerId),
            field<std::optional<QString>>(
                "goalOwnerName", &LocalGoal::setGoalOwnerName, &LocalGoal::goalOwnerName),
            field<bool>("autoRescheduleEnabled", &LocalGoal::setAutoRescheduleEnabled,
                &LocalGoal::autoRescheduleEnabled),
            field<std::optional<QString>>("autoRescheduleStrategy", &LocalGoal::setAutoRescheduleStrategy,
                &LocalGoal::autoRescheduleStrategy),
            field<bool>("autoRescheduleOnMiss", &LocalGoal::setAutoRescheduleOnMiss,
                &LocalGoal::autoRescheduleOnMiss),
            field<qint64>("autoRescheduleBufferDays", &LocalGoal::setAutoRescheduleBufferDays,
                &LocalGoal::autoRescheduleBufferDays),
            field<bool>("isAutoScheduled", &LocalGoal::setIsAutoScheduled, &LocalGoal::isAutoScheduled),
            field<std::optional<QString>>(
                "shortcutName", &LocalGoal::setShortcutName, &LocalGoal::shortcutName),
            field<bool>("shortcutEnabled", &LocalGoal::setShortcutEnabled, &LocalGoal::shortcutEnabled),
            field<std::optional<QDateTime>>("startedAt", &LocalGoal::setStartedAt, &LocalGoal::startedAt),
            field<std::optional<QDateTime>>(
                "completedAt", &LocalGoal::setCompletedAt, &LocalGoal::completedAt),
            field<std::optional<QUuid>>("odysseyId", &LocalGoal::setOdysseyId, &LocalGoal::odysseyId),
            field<std::optional<qint64>>(
                "odysseyOrder", &LocalGoal::setOdysseyOrder, &LocalGoal::odysseyOrder),
            field<QDateTime>("updatedAt", &LocalGoal::setUpdatedAt, &LocalGoal::updatedAt),
            field<bool>("pending", &LocalGoal::setPending, &LocalGoal::pending),
            field<std::optional<QDateTime>>("deletedAt", &LocalGoal::setDeletedAt, &LocalGoal::deletedAt),
            field<std::optional<QString>>("status", &LocalGoal::setStatus, &LocalGoal::status) };
    }
};

template <>
struct Accessors<LocalTask>
{
    static constexpr const char* Name = "LocalTask";
    static auto make()
    {
        return std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalTask::setLocalId, &LocalTask::localId),
            field<QString>("title", &LocalTask::setTitle, &LocalTask::title),
            field<std::optional<QString>>("desc", &LocalTask::setDesc, &LocalTask::desc),
            field<std::optional<QDateTime>>("startDate", &LocalTask::setStartDate, &LocalTask::startDate),
            field<std::optional<qint64>>("priority", &LocalTask::setPriority, &LocalTask::priority),
            field<std::optional<qint64>>("difficulty", &LocalTask::setDifficulty, &LocalTask::difficulty),
            field<std::optional<QDateTime>>("targetDate", &LocalTask::setTargetDate, &LocalTask::targetDate),
            field<std::optional<QDateTime>>("nextDueDay", &LocalTask::setNextDueDay, &LocalTask::nextDueDay),
            field<std::optional<qint64>>(
                "targetDurationValue", &LocalTask::setTargetDurationValue, &LocalTask::targetDurationValue),
            field<std::optional<QString>>(
                "targetDurationUnit", &LocalTask::setTargetDurationUnit, &LocalTask::targetDurationUnit),
            field<std::optional<QString>>(
                "targetDurationPer", &LocalTask::setTargetDurationPer, &LocalTask::targetDurationPer),
            field<std::optional<QString>>("targetDurationCustomUnit", &LocalTask::setTargetDurationCustomUnit,
                &LocalTask::targetDurationCustomUnit),
            field<std::optional<bool>>(
                "repeatsEnabled", &LocalTask::setRepeatsEnabled, &LocalTask::repeatsEnabled),
            field<std::optional<qint64>>(
                "repeatsCount", &LocalTask::setRepeatsCount, &LocalTask::repeatsCount),
            field<std::optional<QString>>("repeatsPer", &LocalTask::setRepeatsPer, &LocalTask::repeatsPer),
            field<std::optional<QString>>("repeatsMode", &LocalTask::setRepeatsMode, &LocalTask::repeatsMode),
            field<std::optional<QString>>(
                "repeatsWeekdays", &LocalTask::setRepeatsWeekdays, &LocalTask::repeatsWeekdays),
            field<std::optional<QString>>(
                "repeatsMonthDays", &LocalTask::setRepeatsMonthDays, &LocalTask::repeatsMonthDays),
            field<std::optional<QString>>(
                "repeatsOrdinal", &LocalTask::setRepeatsOrdinal, &LocalTask::repeatsOrdinal),
            field<std::optional<QString>>(
                "repeatsDayType", &LocalTask::setRepeatsDayType, &LocalTask::repeatsDayType),
            field<std::optional<QString>>(
                "repeatsMonths", &LocalTask::setRepeatsMonths, &LocalTask::repeatsMonths),
            field<std::optional<QString>>(
                "repeatsEndType", &LocalTask::setRepeatsEndType, &LocalTask::repeatsEndType),
            field<std::optional<QDateTime>>(
                "repeatsEndDate", &LocalTask::setRepeatsEndDate, &LocalTask::repeatsEndDate),
            field<std::optional<qint64>>("repeatsEndOccurrences", &LocalTask::setRepeatsEndOccurrences,
                &LocalTask::repeatsEndOccurrences),
            field<std::optional<QUuid>>("seriesId", &LocalTask::setSeriesId, &LocalTask::seriesId),
            field<std::optional<qint64>>(
                "occurrenceIndex", &LocalTask::setOccurrenceIndex, &LocalTask::occurrenceIndex),
            field<std::optional<qint64>>("manualRank", &LocalTask::setManualRank, &LocalTask::manualRank),
            field<std::optional<qint64>>(
                "priorityRank", &LocalTask::setPriorityRank, &LocalTask::priorityRank),
            field<std::optional<qint64>>("dueDateRank", &LocalTask::setDueDateRank, &LocalTask::dueDateRank),
            field<std::optional<QUuid>>("categoryId", &LocalTask::setCategoryId, &LocalTask::categoryId),
            field<std::optional<QString>>(
                "categoryName", &LocalTask::setCategoryName, &LocalTask::categoryName),
            field<std::optional<QUuid>>(
                "partnerUserId", &LocalTask::setPartnerUserId, &LocalTask::partnerUserId),
            field<std::optional<QString>>("partnerName", &LocalTask::setPartnerName, &LocalTask::partnerName),
            field<std::optional<QString>>(
                "partnerEmail", &LocalTask::setPartnerEmail, &LocalTask::partnerEmail),
            field<std::optional<QString>>(
                "timeOfDayType", &LocalTask::setTimeOfDayType, &LocalTask::timeOfDayType),
            field<ClockTime>("customStartTime", &LocalTask::setCustomStartTime, &LocalTask::customStartTime),
            field<ClockTime>("customEndTime", &LocalTask::setCustomEndTime, &LocalTask::customEndTime),
            field<QList<QDateTime>>("blockTimes", &LocalTask::setBlockTimes, &LocalTask::blockTimes),
            field<bool>("isShared", &LocalTask::setIsShared, &LocalTask::isShared),
            field<std::optional<QString>>("partnerRole", &LocalTask::setPartnerRole, &LocalTask::partnerRole),
            field<std::optional<QUuid>>("taskOwnerId", &LocalTask::setTaskOwnerId, &LocalTask::taskOwnerId),
            field<std::optional<QString>>(
                "taskOwnerName", &LocalTask::setTaskOwnerName, &LocalTask::taskOwnerName),
            field<bool>("autoRescheduleEnabled", &LocalTask::setAutoRescheduleEnabled,
                &LocalTask::autoRescheduleEnabled),
            field<std::optional<QString>>("autoRescheduleStrategy", &LocalTask::setAutoRescheduleStrategy,
                &LocalTask::autoRescheduleStrategy),
            field<bool>("autoRescheduleOnMiss", &LocalTask::setAutoRescheduleOnMiss,
                &LocalTask::autoRescheduleOnMiss),
            field<qint64>("autoRescheduleBufferDays", &LocalTask::setAutoRescheduleBufferDays,
                &LocalTask::autoRescheduleBufferDays),
            field<bool>("isAutoScheduled", &LocalTask::setIsAutoScheduled, &LocalTask::isAutoScheduled),
            field<std::optional<QString>>(
                "shortcutName", &LocalTask::setShortcutName, &LocalTask::shortcutName),
            field<bool>("shortcutEnabled", &LocalTask::setShortcutEnabled, &LocalTask::shortcutEnabled),
            field<std::optional<QDateTime>>("startedAt", &LocalTask::setStartedAt, &LocalTask::startedAt),
            field<std::optional<QDateTime>>(
                "completedAt", &LocalTask::setCompletedAt, &LocalTask::completedAt),
            field<std::optional<QUuid>>("odysseyId", &LocalTask::setOdysseyId, &LocalTask::odysseyId),
            field<std::optional<qint64>>(
                "odysseyOrder", &LocalTask::setOdysseyOrder, &LocalTask::odysseyOrder),
            field<QDateTime>("updatedAt", &LocalTask::setUpdatedAt, &LocalTask::updatedAt),
            field<bool>("pending", &LocalTask::setPending, &LocalTask::pending),
            field<std::optional<QDateTime>>("deletedAt", &LocalTask::setDeletedAt, &LocalTask::deletedAt),
            field<std::optional<QString>>("status", &LocalTask::setStatus, &LocalTask::status) };
    }
};

template <>
struct Accessors<LocalEvent>
{
    static constexpr const char* Name = "LocalEvent";
    static auto make()
    {
        return std::make_unique<LocalEvent>(
            QUuid::createUuid(), QStringLiteral("t"), std::nullopt, std::nullopt, std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalEvent::setLocalId, &LocalEvent::localId),
            field<QString>("title", &LocalEvent::setTitle, &LocalEvent::title),
            field<std::optional<QString>>("desc", &LocalEvent::setDesc, &LocalEvent::desc),
            field<std::optional<QString>>("location", &LocalEvent::setLocation, &LocalEvent::location),
            field<std::optional<QString>>("attendees", &LocalEvent::setAttendees, &LocalEvent::attendees),
            field<std::optional<QDateTime>>("startDate", &LocalEvent::setStartDate, &LocalEvent::startDate),
            field<std::optional<qint64>>("priority", &LocalEvent::setPriority, &LocalEvent::priority),
            field<std::optional<qint64>>("difficulty", &LocalEvent::setDifficulty, &LocalEvent::difficulty),
            field<std::optional<QDateTime>>(
                "targetDate", &LocalEvent::setTargetDate, &LocalEvent::targetDate),
            field<std::optional<QDateTime>>(
                "nextDueDay", &LocalEvent::setNextDueDay, &LocalEvent::nextDueDay),
            field<std::optional<QString>>("status", &LocalEvent::setStatus, &LocalEvent::status),
            field<std::optional<QString>>(
                "lifecycleStatus", &LocalEvent::setLifecycleStatus, &LocalEvent::lifecycleStatus),
            field<std::optional<QDateTime>>(
                "originalStartDate", &LocalEvent::setOriginalStartDate, &LocalEvent::originalStartDate),
            field<std::optional<qint64>>(
                "targetDurationValue", &LocalEvent::setTargetDurationValue, &LocalEvent::targetDurationValue),
            field<std::optional<QString>>(
                "targetDurationUnit", &LocalEvent::setTargetDurationUnit, &LocalEvent::targetDurationUnit),
            field<std::optional<QString>>(
                "targetDurationPer", &LocalEvent::setTargetDurationPer, &LocalEvent::targetDurationPer),
            field<std::optional<QString>>("targetDurationCustomUnit",
                &LocalEvent::setTargetDurationCustomUnit, &LocalEvent::targetDurationCustomUnit),
            field<std::optional<bool>>(
                "repeatsEnabled", &LocalEvent::setRepeatsEnabled, &LocalEvent::repeatsEnabled),
            field<std::optional<qint64>>(
                "repeatsCount", &LocalEvent::setRepeatsCount, &LocalEvent::repeatsCount),
            field<std::optional<QString>>("repeatsPer", &LocalEvent::setRepeatsPer, &LocalEvent::repeatsPer),
            field<std::optional<QString>>(
                "repeatsMode", &LocalEvent::setRepeatsMode, &LocalEvent::repeatsMode),
            field<std::optional<QString>>(
                "repeatsWeekdays", &LocalEvent::setRepeatsWeekdays, &LocalEvent::repeatsWeekdays),
            field<std::optional<QString>>(
                "repeatsMonthDays", &LocalEvent::setRepeatsMonthDays, &LocalEvent::repeatsMonthDays),
            field<std::optional<QString>>(
                "repeatsOrdinal", &LocalEvent::setRepeatsOrdinal, &LocalEvent::repeatsOrdinal),
            field<std::optional<QString>>(
                "repeatsDayType", &LocalEvent::setRepeatsDayType, &LocalEvent::repeatsDayType),
            field<std::optional<QString>>(
                "repeatsMonths", &LocalEvent::setRepeatsMonths, &LocalEvent::repeatsMonths),
            field<std::optional<QString>>(
                "repeatsEndType", &LocalEvent::setRepeatsEndType, &LocalEvent::repeatsEndType),
            field<std::optional<QDateTime>>(
                "repeatsEndDate", &LocalEvent::setRepeatsEndDate, &LocalEvent::repeatsEndDate),
            field<std::optional<qint64>>("repeatsEndOccurrences", &LocalEvent::setRepeatsEndOccurrences,
                &LocalEvent::repeatsEndOccurrences),
            field<std::optional<QUuid>>("seriesId", &LocalEvent::setSeriesId, &LocalEvent::seriesId),
            field<std::optional<qint64>>(
                "occurrenceIndex", &LocalEvent::setOccurrenceIndex, &LocalEvent::occurrenceIndex),
            field<std::optional<qint64>>("manualRank", &LocalEvent::setManualRank, &LocalEvent::manualRank),
            field<std::optional<qint64>>(
                "priorityRank", &LocalEvent::setPriorityRank, &LocalEvent::priorityRank),
            field<std::optional<qint64>>(
                "dueDateRank", &LocalEvent::setDueDateRank, &LocalEvent::dueDateRank),
            field<std::optional<QUuid>>("categoryId", &LocalEvent::setCategoryId, &LocalEvent::categoryId),
            field<std::optional<QString>>(
                "categoryName", &LocalEvent::setCategoryName, &LocalEvent::categoryName),
            field<std::optional<QUuid>>(
                "partnerUserId", &LocalEvent::setPartnerUserId, &LocalEvent::partnerUserId),
            field<std::optional<QString>>(
                "partnerName", &LocalEvent::setPartnerName, &LocalEvent::partnerName),
            field<std::optional<QString>>(
                "partnerEmail", &LocalEvent::setPartnerEmail, &LocalEvent::partnerEmail),
            field<std::optional<QString>>(
                "timeOfDayType", &LocalEvent::setTimeOfDayType, &LocalEvent::timeOfDayType),
            field<ClockTime>(
                "customStartTime", &LocalEvent::setCustomStartTime, &LocalEvent::customStartTime),
            field<ClockTime>("customEndTime", &LocalEvent::setCustomEndTime, &LocalEvent::customEndTime),
            field<bool>("isShared", &LocalEvent::setIsShared, &LocalEvent::isShared),
            field<std::optional<QString>>(
                "partnerRole", &LocalEvent::setPartnerRole, &LocalEvent::partnerRole),
            field<std::optional<QUuid>>(
                "eventOwnerId", &LocalEvent::setEventOwnerId, &LocalEvent::eventOwnerId),
            field<std::optional<QString>>(
                "eventOwnerName", &LocalEvent::setEventOwnerName, &LocalEvent::eventOwnerName),
            field<bool>("autoRescheduleEnabled", &LocalEvent::setAutoRescheduleEnabled,
                &LocalEvent::autoRescheduleEnabled),
            field<std::optional<QString>>("autoRescheduleStrategy", &LocalEvent::setAutoRescheduleStrategy,
                &LocalEvent::autoRescheduleStrategy),
            field<bool>("autoRescheduleOnMiss", &LocalEvent::setAutoRescheduleOnMiss,
                &LocalEvent::autoRescheduleOnMiss),
            field<qint64>("autoRescheduleBufferDays", &LocalEvent::setAutoRescheduleBufferDays,
                &LocalEvent::autoRescheduleBufferDays),
            field<bool>("isAutoScheduled", &LocalEvent::setIsAutoScheduled, &LocalEvent::isAutoScheduled),
            field<std::optional<QString>>(
                "shortcutName", &LocalEvent::setShortcutName, &LocalEvent::shortcutName),
            field<bool>("shortcutEnabled", &LocalEvent::setShortcutEnabled, &LocalEvent::shortcutEnabled),
            field<bool>("checklistContributorsOnly", &LocalEvent::setChecklistContributorsOnly,
                &LocalEvent::checklistContributorsOnly),
            field<std::optional<QUuid>>("odysseyId", &LocalEvent::setOdysseyId, &LocalEvent::odysseyId),
            field<std::optional<qint64>>(
                "odysseyOrder", &LocalEvent::setOdysseyOrder, &LocalEvent::odysseyOrder),
            field<QDateTime>("updatedAt", &LocalEvent::setUpdatedAt, &LocalEvent::updatedAt),
            field<bool>("pending", &LocalEvent::setPending, &LocalEvent::pending),
            field<std::optional<QDateTime>>("deletedAt", &LocalEvent::setDeletedAt, &LocalEvent::deletedAt) };
    }
};

template <>
struct Accessors<LocalStep>
{
    static constexpr const char* Name = "LocalStep";
    static auto make()
    {
        return std::make_unique<LocalStep>(
            QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalStep::setLocalId, &LocalStep::localId),
            field<QUuid>("goalId", &LocalStep::setGoalId, &LocalStep::goalId),
            field<QString>("title", &LocalStep::setTitle, &LocalStep::title),
            field<bool>("completed", &LocalStep::setCompleted, &LocalStep::completed),
            field<std::optional<qint64>>("order", &LocalStep::setOrder, &LocalStep::order),
            field<std::optional<qint64>>("priority", &LocalStep::setPriority, &LocalStep::priority),
            field<std::optional<QDateTime>>("dueDate", &LocalStep::setDueDate, &LocalStep::dueDate),
            field<std::optional<QDateTime>>("startDate", &LocalStep::setStartDate, &LocalStep::startDate),
            field<std::optional<qint64>>(
                "targetDurationValue", &LocalStep::setTargetDurationValue, &LocalStep::targetDurationValue),
            field<std::optional<QString>>(
                "targetDurationUnit", &LocalStep::setTargetDurationUnit, &LocalStep::targetDurationUnit),
            field<std::optional<QString>>("timeOfDay", &LocalStep::setTimeOfDay, &LocalStep::timeOfDay),
            field<std::optional<QString>>("status", &LocalStep::setStatus, &LocalStep::status),
            field<QDateTime>("updatedAt", &LocalStep::setUpdatedAt, &LocalStep::updatedAt),
            field<bool>("pending", &LocalStep::setPending, &LocalStep::pending) };
    }
};

template <>
struct Accessors<LocalTaskStep>
{
    static constexpr const char* Name = "LocalTaskStep";
    static auto make()
    {
        return std::make_unique<LocalTaskStep>(
            QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalTaskStep::setLocalId, &LocalTaskStep::localId),
            field<QUuid>("taskId", &LocalTaskStep::setTaskId, &LocalTaskStep::taskId),
            field<QString>("title", &LocalTaskStep::setTitle, &LocalTaskStep::title),
            field<bool>("completed", &LocalTaskStep::setCompleted, &LocalTaskStep::completed),
            field<std::optional<qint64>>("order", &LocalTaskStep::setOrder, &LocalTaskStep::order),
            field<std::optional<qint64>>("priority", &LocalTaskStep::setPriority, &LocalTaskStep::priority),
            field<std::optional<QDateTime>>("dueDate", &LocalTaskStep::setDueDate, &LocalTaskStep::dueDate),
            field<std::optional<QDateTime>>(
                "startDate", &LocalTaskStep::setStartDate, &LocalTaskStep::startDate),
            field<std::optional<qint64>>("targetDurationValue", &LocalTaskStep::setTargetDurationValue,
                &LocalTaskStep::targetDurationValue),
            field<std::optional<QString>>("targetDurationUnit", &LocalTaskStep::setTargetDurationUnit,
                &LocalTaskStep::targetDurationUnit),
            field<std::optional<QString>>(
                "timeOfDay", &LocalTaskStep::setTimeOfDay, &LocalTaskStep::timeOfDay),
            field<std::optional<QString>>("status", &LocalTaskStep::setStatus, &LocalTaskStep::status),
            field<QDateTime>("updatedAt", &LocalTaskStep::setUpdatedAt, &LocalTaskStep::updatedAt),
            field<bool>("pending", &LocalTaskStep::setPending, &LocalTaskStep::pending) };
    }
};

template <>
struct Accessors<LocalEventStep>
{
    static constexpr const char* Name = "LocalEventStep";
    static auto make()
    {
        return std::make_unique<LocalEventStep>(
            QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalEventStep::setLocalId, &LocalEventStep::localId),
            field<QUuid>("eventId", &LocalEventStep::setEventId, &LocalEventStep::eventId),
            field<QString>("title", &LocalEventStep::setTitle, &LocalEventStep::title),
            field<bool>("completed", &LocalEventStep::setCompleted, &LocalEventStep::completed),
            field<std::optional<qint64>>("order", &LocalEventStep::setOrder, &LocalEventStep::order),
            field<std::optional<qint64>>("priority", &LocalEventStep::setPriority, &LocalEventStep::priority),
            field<std::optional<QDateTime>>("dueDate", &LocalEventStep::setDueDate, &LocalEventStep::dueDate),
            field<std::optional<QDateTime>>(
                "startDate", &LocalEventStep::setStartDate, &LocalEventStep::startDate),
            field<std::optional<qint64>>("targetDurationValue", &LocalEventStep::setTargetDurationValue,
                &LocalEventStep::targetDurationValue),
            field<std::optional<QString>>("targetDurationUnit", &LocalEventStep::setTargetDurationUnit,
                &LocalEventStep::targetDurationUnit),
            field<std::optional<QString>>(
                "timeOfDay", &LocalEventStep::setTimeOfDay, &LocalEventStep::timeOfDay),
            field<std::optional<QString>>("status", &LocalEventStep::setStatus, &LocalEventStep::status),
            field<std::optional<QUuid>>("completedByUserId", &LocalEventStep::setCompletedByUserId,
                &LocalEventStep::completedByUserId),
            field<std::optional<QString>>(
                "completedByName", &LocalEventStep::setCompletedByName, &LocalEventStep::completedByName),
            field<std::optional<QDateTime>>(
                "completedAt", &LocalEventStep::setCompletedAt, &LocalEventStep::completedAt),
            field<std::optional<QUuid>>(
                "deletedByUserId", &LocalEventStep::setDeletedByUserId, &LocalEventStep::deletedByUserId),
            field<std::optional<QString>>(
                "deletedByName", &LocalEventStep::setDeletedByName, &LocalEventStep::deletedByName),
            field<std::optional<QDateTime>>(
                "deletedAt", &LocalEventStep::setDeletedAt, &LocalEventStep::deletedAt),
            field<QDateTime>("updatedAt", &LocalEventStep::setUpdatedAt, &LocalEventStep::updatedAt),
            field<bool>("pending", &LocalEventStep::setPending, &LocalEventStep::pending) };
    }
};

template <>
struct Accessors<LocalNote>
{
    static constexpr const char* Name = "LocalNote";
    static auto make()
    {
        return std::make_unique<LocalNote>(QUuid::createUuid(), QStringLiteral("t"), QUuid::createUuid(),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalNote::setLocalId, &LocalNote::localId),
            field<QString>("text", &LocalNote::setText, &LocalNote::text),
            field<QUuid>("goalId", &LocalNote::setGoalId, &LocalNote::goalId),
            field<std::optional<QUuid>>(
                "authorUserId", &LocalNote::setAuthorUserId, &LocalNote::authorUserId),
            field<std::optional<QString>>("authorName", &LocalNote::setAuthorName, &LocalNote::authorName),
            field<std::optional<QString>>("authorEmail", &LocalNote::setAuthorEmail, &LocalNote::authorEmail),
            field<std::optional<QString>>("authorProfilePictureUrl", &LocalNote::setAuthorProfilePictureUrl,
                &LocalNote::authorProfilePictureUrl),
            field<QDateTime>("createdAt", &LocalNote::setCreatedAt, &LocalNote::createdAt),
            field<QDateTime>("updatedAt", &LocalNote::setUpdatedAt, &LocalNote::updatedAt),
            field<std::optional<QDateTime>>("deletedAt", &LocalNote::setDeletedAt, &LocalNote::deletedAt),
            field<std::optional<QDateTime>>("lastSeenAt", &LocalNote::setLastSeenAt, &LocalNote::lastSeenAt),
            field<bool>("pending", &LocalNote::setPending, &LocalNote::pending) };
    }
};

template <>
struct Accessors<LocalHabitNote>
{
    static constexpr const char* Name = "LocalHabitNote";
    static auto make()
    {
        return std::make_unique<LocalHabitNote>(QUuid::createUuid(), QStringLiteral("t"), QUuid::createUuid(),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalHabitNote::setLocalId, &LocalHabitNote::localId),
            field<QString>("text", &LocalHabitNote::setText, &LocalHabitNote::text),
            field<QUuid>("habitId", &LocalHabitNote::setHabitId, &LocalHabitNote::habitId),
            field<std::optional<QUuid>>(
                "authorUserId", &LocalHabitNote::setAuthorUserId, &LocalHabitNote::authorUserId),
            field<std::optional<QString>>(
                "authorName", &LocalHabitNote::setAuthorName, &LocalHabitNote::authorName),
            field<std::optional<QString>>(
                "authorEmail", &LocalHabitNote::setAuthorEmail, &LocalHabitNote::authorEmail),
            field<std::optional<QString>>("authorProfilePictureUrl",
                &LocalHabitNote::setAuthorProfilePictureUrl, &LocalHabitNote::authorProfilePictureUrl),
            field<QDateTime>("createdAt", &LocalHabitNote::setCreatedAt, &LocalHabitNote::createdAt),
            field<QDateTime>("updatedAt", &LocalHabitNote::setUpdatedAt, &LocalHabitNote::updatedAt),
            field<std::optional<QDateTime>>(
                "deletedAt", &LocalHabitNote::setDeletedAt, &LocalHabitNote::deletedAt),
            field<std::optional<QDateTime>>(
                "lastSeenAt", &LocalHabitNote::setLastSeenAt, &LocalHabitNote::lastSeenAt),
            field<bool>("pending", &LocalHabitNote::setPending, &LocalHabitNote::pending) };
    }
};

template <>
struct Accessors<LocalTaskNote>
{
    static constexpr const char* Name = "LocalTaskNote";
    static auto make()
    {
        return std::make_unique<LocalTaskNote>(QUuid::createUuid(), QStringLiteral("t"), QUuid::createUuid(),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalTaskNote::setLocalId, &LocalTaskNote::localId),
            field<QString>("text", &LocalTaskNote::setText, &LocalTaskNote::text),
            field<QUuid>("taskId", &LocalTaskNote::setTaskId, &LocalTaskNote::taskId),
            field<std::optional<QUuid>>(
                "authorUserId", &LocalTaskNote::setAuthorUserId, &LocalTaskNote::authorUserId),
            field<std::optional<QString>>(
                "authorName", &LocalTaskNote::setAuthorName, &LocalTaskNote::authorName),
            field<std::optional<QString>>(
                "authorEmail", &LocalTaskNote::setAuthorEmail, &LocalTaskNote::authorEmail),
            field<std::optional<QString>>("authorProfilePictureUrl",
                &LocalTaskNote::setAuthorProfilePictureUrl, &LocalTaskNote::authorProfilePictureUrl),
            field<QDateTime>("createdAt", &LocalTaskNote::setCreatedAt, &LocalTaskNote::createdAt),
            field<QDateTime>("updatedAt", &LocalTaskNote::setUpdatedAt, &LocalTaskNote::updatedAt),
            field<std::optional<QDateTime>>(
                "deletedAt", &LocalTaskNote::setDeletedAt, &LocalTaskNote::deletedAt),
            field<std::optional<QDateTime>>(
                "lastSeenAt", &LocalTaskNote::setLastSeenAt, &LocalTaskNote::lastSeenAt),
            field<bool>("pending", &LocalTaskNote::setPending, &LocalTaskNote::pending) };
    }
};

template <>
struct Accessors<LocalEventNote>
{
    static constexpr const char* Name = "LocalEventNote";
    static auto make()
    {
        return std::make_unique<LocalEventNote>(QUuid::createUuid(), QStringLiteral("t"), false,
            QUuid::createUuid(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalEventNote::setLocalId, &LocalEventNote::localId),
            field<QString>("text", &LocalEventNote::setText, &LocalEventNote::text),
            field<bool>("isContributorsOnly", &LocalEventNote::setIsContributorsOnly,
                &LocalEventNote::isContributorsOnly),
            field<QUuid>("eventId", &LocalEventNote::setEventId, &LocalEventNote::eventId),
            field<std::optional<QUuid>>(
                "authorUserId", &LocalEventNote::setAuthorUserId, &LocalEventNote::authorUserId),
            field<std::optional<QString>>(
                "authorName", &LocalEventNote::setAuthorName, &LocalEventNote::authorName),
            field<std::optional<QString>>(
                "authorEmail", &LocalEventNote::setAuthorEmail, &LocalEventNote::authorEmail),
            field<std::optional<QString>>("authorProfilePictureUrl",
                &LocalEventNote::setAuthorProfilePictureUrl, &LocalEventNote::authorProfilePictureUrl),
            field<QDateTime>("createdAt", &LocalEventNote::setCreatedAt, &LocalEventNote::createdAt),
            field<QDateTime>("updatedAt", &LocalEventNote::setUpdatedAt, &LocalEventNote::updatedAt),
            field<std::optional<QDateTime>>(
                "deletedAt", &LocalEventNote::setDeletedAt, &LocalEventNote::deletedAt),
            field<std::optional<QDateTime>>(
                "lastSeenAt", &LocalEventNote::setLastSeenAt, &LocalEventNote::lastSeenAt),
            field<bool>("pending", &LocalEventNote::setPending, &LocalEventNote::pending) };
    }
};

template <>
struct Accessors<LocalGoalNotification>
{
    static constexpr const char* Name = "LocalGoalNotification";
    static auto make()
    {
        return std::make_unique<LocalGoalNotification>(QUuid::createUuid(), QUuid::createUuid(),
            QUuid::createUuid(), false, NotificationTiming::none, false);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalGoalNotification::setLocalId,
                                &LocalGoalNotification::localId),
            field<QUuid>("goalId", &LocalGoalNotification::setGoalId, &LocalGoalNotification::goalId),
            field<QUuid>("userId", &LocalGoalNotification::setUserId, &LocalGoalNotification::userId),
            field<bool>("isEnabled", &LocalGoalNotification::setIsEnabled, &LocalGoalNotification::isEnabled),
            field<QString>("timingRawValue", &LocalGoalNotification::setTimingRawValue,
                &LocalGoalNotification::timingRawValue),
            field<qint64>("customMinutes", &LocalGoalNotification::setCustomMinutes,
                &LocalGoalNotification::customMinutes),
            field<qint64>(
                "customHours", &LocalGoalNotification::setCustomHours, &LocalGoalNotification::customHours),
            field<qint64>(
                "customDays", &LocalGoalNotification::setCustomDays, &LocalGoalNotification::customDays),
            field<qint64>(
                "customWeeks", &LocalGoalNotification::setCustomWeeks, &LocalGoalNotification::customWeeks),
            field<bool>("hasAlarm", &LocalGoalNotification::setHasAlarm, &LocalGoalNotification::hasAlarm),
            field<bool>("triggerRescheduleOnDismiss", &LocalGoalNotification::setTriggerRescheduleOnDismiss,
                &LocalGoalNotification::triggerRescheduleOnDismiss),
            field<bool>("rescheduleNotificationSent", &LocalGoalNotification::setRescheduleNotificationSent,
                &LocalGoalNotification::rescheduleNotificationSent),
            field<std::optional<QDateTime>>("lastRescheduledAt", &LocalGoalNotification::setLastRescheduledAt,
                &LocalGoalNotification::lastRescheduledAt),
            field<std::optional<QDateTime>>(
                "fireAt", &LocalGoalNotification::setFireAt, &LocalGoalNotification::fireAt),
            field<QDateTime>(
                "createdAt", &LocalGoalNotification::setCreatedAt, &LocalGoalNotification::createdAt),
            field<QDateTime>(
                "updatedAt", &LocalGoalNotification::setUpdatedAt, &LocalGoalNotification::updatedAt),
            field<bool>("pending", &LocalGoalNotification::setPending, &LocalGoalNotification::pending) };
    }
};

template <>
struct Accessors<LocalTaskNotification>
{
    static constexpr const char* Name = "LocalTaskNotification";
    static auto make()
    {
        return std::make_unique<LocalTaskNotification>(QUuid::createUuid(), QUuid::createUuid(),
            QUuid::createUuid(), false, NotificationTiming::none, false);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalTaskNotification::setLocalId,
                                &LocalTaskNotification::localId),
            field<QUuid>("taskId", &LocalTaskNotification::setTaskId, &LocalTaskNotification::taskId),
            field<QUuid>("userId", &LocalTaskNotification::setUserId, &LocalTaskNotification::userId),
            field<bool>("isEnabled", &LocalTaskNotification::setIsEnabled, &LocalTaskNotification::isEnabled),
            field<QString>("timingRawValue", &LocalTaskNotification::setTimingRawValue,
                &LocalTaskNotification::timingRawValue),
            field<qint64>("customMinutes", &LocalTaskNotification::setCustomMinutes,
                &LocalTaskNotification::customMinutes),
            field<qint64>(
                "customHours", &LocalTaskNotification::setCustomHours, &LocalTaskNotification::customHours),
            field<qint64>(
                "customDays", &LocalTaskNotification::setCustomDays, &LocalTaskNotification::customDays),
            field<qint64>(
                "customWeeks", &LocalTaskNotification::setCustomWeeks, &LocalTaskNotification::customWeeks),
            field<bool>("hasAlarm", &LocalTaskNotification::setHasAlarm, &LocalTaskNotification::hasAlarm),
            field<bool>("triggerRescheduleOnDismiss", &LocalTaskNotification::setTriggerRescheduleOnDismiss,
                &LocalTaskNotification::triggerRescheduleOnDismiss),
            field<bool>("rescheduleNotificationSent", &LocalTaskNotification::setRescheduleNotificationSent,
                &LocalTaskNotification::rescheduleNotificationSent),
            field<std::optional<QDateTime>>("lastRescheduledAt", &LocalTaskNotification::setLastRescheduledAt,
                &LocalTaskNotification::lastRescheduledAt),
            field<std::optional<QDateTime>>(
                "fireAt", &LocalTaskNotification::setFireAt, &LocalTaskNotification::fireAt),
            field<QDateTime>(
                "createdAt", &LocalTaskNotification::setCreatedAt, &LocalTaskNotification::createdAt),
            field<QDateTime>(
                "updatedAt", &LocalTaskNotification::setUpdatedAt, &LocalTaskNotification::updatedAt),
            field<bool>("pending", &LocalTaskNotification::setPending, &LocalTaskNotification::pending) };
    }
};

template <>
struct Accessors<LocalEventNotification>
{
    static constexpr const char* Name = "LocalEventNotification";
    static auto make()
    {
        return std::make_unique<LocalEventNotification>(QUuid::createUuid(), QUuid::createUuid(),
            QUuid::createUuid(), false, NotificationTiming::none, false);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalEventNotification::setLocalId,
                                &LocalEventNotification::localId),
            field<QUuid>("eventId", &LocalEventNotification::setEventId, &LocalEventNotification::eventId),
            field<QUuid>("userId", &LocalEventNotification::setUserId, &LocalEventNotification::userId),
            field<bool>(
                "isEnabled", &LocalEventNotification::setIsEnabled, &LocalEventNotification::isEnabled),
            field<QString>("timingRawValue", &LocalEventNotification::setTimingRawValue,
                &LocalEventNotification::timingRawValue),
            field<qint64>("customMinutes", &LocalEventNotification::setCustomMinutes,
                &LocalEventNotification::customMinutes),
            field<qint64>(
                "customHours", &LocalEventNotification::setCustomHours, &LocalEventNotification::customHours),
            field<qint64>(
                "customDays", &LocalEventNotification::setCustomDays, &LocalEventNotification::customDays),
            field<qint64>(
                "customWeeks", &LocalEventNotification::setCustomWeeks, &LocalEventNotification::customWeeks),
            field<bool>("hasAlarm", &LocalEventNotification::setHasAlarm, &LocalEventNotification::hasAlarm),
            field<bool>("triggerRescheduleOnDismiss", &LocalEventNotification::setTriggerRescheduleOnDismiss,
                &LocalEventNotification::triggerRescheduleOnDismiss),
            field<bool>("rescheduleNotificationSent", &LocalEventNotification::setRescheduleNotificationSent,
                &LocalEventNotification::rescheduleNotificationSent),
            field<std::optional<QDateTime>>("lastRescheduledAt",
                &LocalEventNotification::setLastRescheduledAt, &LocalEventNotification::lastRescheduledAt),
            field<std::optional<QDateTime>>(
                "fireAt", &LocalEventNotification::setFireAt, &LocalEventNotification::fireAt),
            field<QDateTime>(
                "createdAt", &LocalEventNotification::setCreatedAt, &LocalEventNotification::createdAt),
            field<QDateTime>(
                "updatedAt", &LocalEventNotification::setUpdatedAt, &LocalEventNotification::updatedAt),
            field<bool>("pending", &LocalEventNotification::setPending, &LocalEventNotification::pending) };
    }
};

template <>
struct Accessors<LocalGoalAppRef>
{
    static constexpr const char* Name = "LocalGoalAppRef";
    static auto make()
    {
        return std::make_unique<LocalGoalAppRef>(
            QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("p"), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalGoalAppRef::setLocalId, &LocalGoalAppRef::localId),
            field<QUuid>("goalId", &LocalGoalAppRef::setGoalId, &LocalGoalAppRef::goalId),
            field<QString>("appName", &LocalGoalAppRef::setAppName, &LocalGoalAppRef::appName),
            field<QString>("appPath", &LocalGoalAppRef::setAppPath, &LocalGoalAppRef::appPath),
            field<std::optional<QString>>("bundleIdentifier", &LocalGoalAppRef::setBundleIdentifier,
                &LocalGoalAppRef::bundleIdentifier),
            field<std::optional<QString>>(
                "windowLayout", &LocalGoalAppRef::setWindowLayout, &LocalGoalAppRef::windowLayout),
            field<std::optional<qint64>>("targetMonitorIndex", &LocalGoalAppRef::setTargetMonitorIndex,
                &LocalGoalAppRef::targetMonitorIndex),
            field<std::optional<double>>("customX", &LocalGoalAppRef::setCustomX, &LocalGoalAppRef::customX),
            field<std::optional<double>>("customY", &LocalGoalAppRef::setCustomY, &LocalGoalAppRef::customY),
            field<std::optional<double>>(
                "customWidth", &LocalGoalAppRef::setCustomWidth, &LocalGoalAppRef::customWidth),
            field<std::optional<double>>(
                "customHeight", &LocalGoalAppRef::setCustomHeight, &LocalGoalAppRef::customHeight),
            field<QDateTime>("createdAt", &LocalGoalAppRef::setCreatedAt, &LocalGoalAppRef::createdAt),
            field<QDateTime>("updatedAt", &LocalGoalAppRef::setUpdatedAt, &LocalGoalAppRef::updatedAt),
            field<bool>("pending", &LocalGoalAppRef::setPending, &LocalGoalAppRef::pending) };
    }
};

template <>
struct Accessors<LocalTaskAppRef>
{
    static constexpr const char* Name = "LocalTaskAppRef";
    static auto make()
    {
        return std::make_unique<LocalTaskAppRef>(
            QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("p"), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalTaskAppRef::setLocalId, &LocalTaskAppRef::localId),
            field<QUuid>("taskId", &LocalTaskAppRef::setTaskId, &LocalTaskAppRef::taskId),
            field<QString>("appName", &LocalTaskAppRef::setAppName, &LocalTaskAppRef::appName),
            field<QString>("appPath", &LocalTaskAppRef::setAppPath, &LocalTaskAppRef::appPath),
            field<std::optional<QString>>("bundleIdentifier", &LocalTaskAppRef::setBundleIdentifier,
                &LocalTaskAppRef::bundleIdentifier),
            field<std::optional<QString>>(
                "windowLayout", &LocalTaskAppRef::setWindowLayout, &LocalTaskAppRef::windowLayout),
            field<std::optional<qint64>>("targetMonitorIndex", &LocalTaskAppRef::setTargetMonitorIndex,
                &LocalTaskAppRef::targetMonitorIndex),
            field<std::optional<double>>("customX", &LocalTaskAppRef::setCustomX, &LocalTaskAppRef::customX),
            field<std::optional<double>>("customY", &LocalTaskAppRef::setCustomY, &LocalTaskAppRef::customY),
            field<std::optional<double>>(
                "customWidth", &LocalTaskAppRef::setCustomWidth, &LocalTaskAppRef::customWidth),
            field<std::optional<double>>(
                "customHeight", &LocalTaskAppRef::setCustomHeight, &LocalTaskAppRef::customHeight),
            field<QDateTime>("createdAt", &LocalTaskAppRef::setCreatedAt, &LocalTaskAppRef::createdAt),
            field<QDateTime>("updatedAt", &LocalTaskAppRef::setUpdatedAt, &LocalTaskAppRef::updatedAt),
            field<bool>("pending", &LocalTaskAppRef::setPending, &LocalTaskAppRef::pending) };
    }
};

template <>
struct Accessors<LocalEventAppRef>
{
    static constexpr const char* Name = "LocalEventAppRef";
    static auto make()
    {
        return std::make_unique<LocalEventAppRef>(QUuid::createUuid(), QUuid::createUuid(),
            QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("p"), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>(
                                "localId", &LocalEventAppRef::setLocalId, &LocalEventAppRef::localId),
            field<QUuid>("eventId", &LocalEventAppRef::setEventId, &LocalEventAppRef::eventId),
            field<QUuid>("userId", &LocalEventAppRef::setUserId, &LocalEventAppRef::userId),
            field<QString>("appName", &LocalEventAppRef::setAppName, &LocalEventAppRef::appName),
            field<QString>("appPath", &LocalEventAppRef::setAppPath, &LocalEventAppRef::appPath),
            field<std::optional<QString>>("bundleIdentifier", &LocalEventAppRef::setBundleIdentifier,
                &LocalEventAppRef::bundleIdentifier),
            field<std::optional<QString>>(
                "windowLayout", &LocalEventAppRef::setWindowLayout, &LocalEventAppRef::windowLayout),
            field<std::optional<qint64>>("targetMonitorIndex", &LocalEventAppRef::setTargetMonitorIndex,
                &LocalEventAppRef::targetMonitorIndex),
            field<std::optional<double>>(
                "customX", &LocalEventAppRef::setCustomX, &LocalEventAppRef::customX),
            field<std::optional<double>>(
                "customY", &LocalEventAppRef::setCustomY, &LocalEventAppRef::customY),
            field<std::optional<double>>(
                "customWidth", &LocalEventAppRef::setCustomWidth, &LocalEventAppRef::customWidth),
            field<std::optional<double>>(
                "customHeight", &LocalEventAppRef::setCustomHeight, &LocalEventAppRef::customHeight),
            field<QDateTime>("createdAt", &LocalEventAppRef::setCreatedAt, &LocalEventAppRef::createdAt),
            field<QDateTime>("updatedAt", &LocalEventAppRef::setUpdatedAt, &LocalEventAppRef::updatedAt),
            field<bool>("pending", &LocalEventAppRef::setPending, &LocalEventAppRef::pending) };
    }
};

template <>
struct Accessors<LocalTimerSession>
{
    static constexpr const char* Name = "LocalTimerSession";
    static auto make()
    {
        return std::make_unique<LocalTimerSession>(QUuid::createUuid(), std::nullopt, std::nullopt,
            std::nullopt, QUuid::createUuid(), QDateTime::currentDateTimeUtc());
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>(
                                "localId", &LocalTimerSession::setLocalId, &LocalTimerSession::localId),
            field<std::optional<QUuid>>("goalId", &LocalTimerSession::setGoalId, &LocalTimerSession::goalId),
            field<std::optional<QUuid>>("taskId", &LocalTimerSession::setTaskId, &LocalTimerSession::taskId),
            field<std::optional<QUuid>>(
                "habitId", &LocalTimerSession::setHabitId, &LocalTimerSession::habitId),
            field<QUuid>("userId", &LocalTimerSession::setUserId, &LocalTimerSession::userId),
            field<QDateTime>("startedAt", &LocalTimerSession::setStartedAt, &LocalTimerSession::startedAt),
            field<std::optional<QDateTime>>(
                "endedAt", &LocalTimerSession::setEndedAt, &LocalTimerSession::endedAt),
            field<qint64>("durationSeconds", &LocalTimerSession::setDurationSeconds,
                &LocalTimerSession::durationSeconds),
            field<std::optional<qint64>>("targetDurationSeconds",
                &LocalTimerSession::setTargetDurationSeconds, &LocalTimerSession::targetDurationSeconds),
            field<bool>(
                "wasCompleted", &LocalTimerSession::setWasCompleted, &LocalTimerSession::wasCompleted),
            field<qint64>("pomodoroCyclesCompleted", &LocalTimerSession::setPomodoroCyclesCompleted,
                &LocalTimerSession::pomodoroCyclesCompleted),
            field<qint64>("breakTimeSeconds", &LocalTimerSession::setBreakTimeSeconds,
                &LocalTimerSession::breakTimeSeconds),
            field<bool>("isPomodoroSession", &LocalTimerSession::setIsPomodoroSession,
                &LocalTimerSession::isPomodoroSession),
            field<std::optional<QString>>("notes", &LocalTimerSession::setNotes, &LocalTimerSession::notes),
            field<QDateTime>("createdAt", &LocalTimerSession::setCreatedAt, &LocalTimerSession::createdAt),
            field<QDateTime>("updatedAt", &LocalTimerSession::setUpdatedAt, &LocalTimerSession::updatedAt),
            field<bool>("pending", &LocalTimerSession::setPending, &LocalTimerSession::pending) };
    }
};

template <>
struct Accessors<LocalEventTimerSession>
{
    static constexpr const char* Name = "LocalEventTimerSession";
    static auto make()
    {
        return std::make_unique<LocalEventTimerSession>(
            QUuid::createUuid(), QUuid::createUuid(), QDateTime::currentDateTimeUtc());
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>("localId", &LocalEventTimerSession::setLocalId,
                                &LocalEventTimerSession::localId),
            field<QUuid>("eventId", &LocalEventTimerSession::setEventId, &LocalEventTimerSession::eventId),
            field<QUuid>("userId", &LocalEventTimerSession::setUserId, &LocalEventTimerSession::userId),
            field<QDateTime>(
                "startedAt", &LocalEventTimerSession::setStartedAt, &LocalEventTimerSession::startedAt),
            field<std::optional<QDateTime>>(
                "endedAt", &LocalEventTimerSession::setEndedAt, &LocalEventTimerSession::endedAt),
            field<qint64>("durationSeconds", &LocalEventTimerSession::setDurationSeconds,
                &LocalEventTimerSession::durationSeconds),
            field<std::optional<qint64>>("targetDurationSeconds",
                &LocalEventTimerSession::setTargetDurationSeconds,
                &LocalEventTimerSession::targetDurationSeconds),
            field<bool>("wasCompleted", &LocalEventTimerSession::setWasCompleted,
                &LocalEventTimerSession::wasCompleted),
            field<qint64>("pomodoroCyclesCompleted", &LocalEventTimerSession::setPomodoroCyclesCompleted,
                &LocalEventTimerSession::pomodoroCyclesCompleted),
            field<qint64>("breakTimeSeconds", &LocalEventTimerSession::setBreakTimeSeconds,
                &LocalEventTimerSession::breakTimeSeconds),
            field<bool>("isPomodoroSession", &LocalEventTimerSession::setIsPomodoroSession,
                &LocalEventTimerSession::isPomodoroSession),
            field<std::optional<QString>>(
                "notes", &LocalEventTimerSession::setNotes, &LocalEventTimerSession::notes),
            field<QDateTime>(
                "createdAt", &LocalEventTimerSession::setCreatedAt, &LocalEventTimerSession::createdAt),
            field<QDateTime>(
                "updatedAt", &LocalEventTimerSession::setUpdatedAt, &LocalEventTimerSession::updatedAt),
            field<bool>("pending", &LocalEventTimerSession::setPending, &LocalEventTimerSession::pending) };
    }
};

template <>
struct Accessors<LocalGoalTag>
{
    static constexpr const char* Name = "LocalGoalTag";
    static auto make()
    {
        return std::make_unique<LocalGoalTag>(QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QString>(
                                "compoundId", &LocalGoalTag::setCompoundId, &LocalGoalTag::compoundId),
            field<QUuid>("goalId", &LocalGoalTag::setGoalId, &LocalGoalTag::goalId),
            field<QUuid>("tagId", &LocalGoalTag::setTagId, &LocalGoalTag::tagId),
            field<std::optional<QDateTime>>(
                "createdAt", &LocalGoalTag::setCreatedAt, &LocalGoalTag::createdAt) };
    }
};

template <>
struct Accessors<LocalGoalCategory>
{
    static constexpr const char* Name = "LocalGoalCategory";
    static auto make()
    {
        return std::make_unique<LocalGoalCategory>(QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QString>("compoundId", &LocalGoalCategory::setCompoundId,
                                &LocalGoalCategory::compoundId),
            field<QUuid>("goalId", &LocalGoalCategory::setGoalId, &LocalGoalCategory::goalId),
            field<QUuid>("categoryId", &LocalGoalCategory::setCategoryId, &LocalGoalCategory::categoryId),
            field<std::optional<QDateTime>>(
                "createdAt", &LocalGoalCategory::setCreatedAt, &LocalGoalCategory::createdAt) };
    }
};

template <>
struct Accessors<LocalTaskTag>
{
    static constexpr const char* Name = "LocalTaskTag";
    static auto make()
    {
        return std::make_unique<LocalTaskTag>(QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QString>(
                                "compoundId", &LocalTaskTag::setCompoundId, &LocalTaskTag::compoundId),
            field<QUuid>("taskId", &LocalTaskTag::setTaskId, &LocalTaskTag::taskId),
            field<QUuid>("tagId", &LocalTaskTag::setTagId, &LocalTaskTag::tagId),
            field<std::optional<QDateTime>>(
                "createdAt", &LocalTaskTag::setCreatedAt, &LocalTaskTag::createdAt) };
    }
};

template <>
struct Accessors<LocalTaskCategory>
{
    static constexpr const char* Name = "LocalTaskCategory";
    static auto make()
    {
        return std::make_unique<LocalTaskCategory>(QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QString>("compoundId", &LocalTaskCategory::setCompoundId,
                                &LocalTaskCategory::compoundId),
            field<QUuid>("taskId", &LocalTaskCategory::setTaskId, &LocalTaskCategory::taskId),
            field<QUuid>("categoryId", &LocalTaskCategory::setCategoryId, &LocalTaskCategory::categoryId),
            field<std::optional<QDateTime>>(
                "createdAt", &LocalTaskCategory::setCreatedAt, &LocalTaskCategory::createdAt) };
    }
};

template <>
struct Accessors<LocalEventTag>
{
    static constexpr const char* Name = "LocalEventTag";
    static auto make()
    {
        return std::make_unique<LocalEventTag>(
            QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QString>(
                                "compoundId", &LocalEventTag::setCompoundId, &LocalEventTag::compoundId),
            field<QUuid>("eventId", &LocalEventTag::setEventId, &LocalEventTag::eventId),
            field<QUuid>("tagId", &LocalEventTag::setTagId, &LocalEventTag::tagId),
            field<QUuid>("userId", &LocalEventTag::setUserId, &LocalEventTag::userId),
            field<std::optional<QDateTime>>(
                "createdAt", &LocalEventTag::setCreatedAt, &LocalEventTag::createdAt) };
    }
};

template <>
struct Accessors<LocalEventCategory>
{
    static constexpr const char* Name = "LocalEventCategory";
    static auto make()
    {
        return std::make_unique<LocalEventCategory>(
            QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QString>("compoundId", &LocalEventCategory::setCompoundId,
                                &LocalEventCategory::compoundId),
            field<QUuid>("eventId", &LocalEventCategory::setEventId, &LocalEventCategory::eventId),
            field<QUuid>("categoryId", &LocalEventCategory::setCategoryId, &LocalEventCategory::categoryId),
            field<QUuid>("userId", &LocalEventCategory::setUserId, &LocalEventCategory::userId),
            field<std::optional<QDateTime>>(
                "createdAt", &LocalEventCategory::setCreatedAt, &LocalEventCategory::createdAt) };
    }
};

template <>
struct Accessors<LocalEventShortcut>
{
    static constexpr const char* Name = "LocalEventShortcut";
    static auto make() { return std::make_unique<LocalEventShortcut>(); }
    static auto fields()
    {
        return std::tuple { field<QUuid>(
                                "localId", &LocalEventShortcut::setLocalId, &LocalEventShortcut::localId),
            field<QUuid>("eventId", &LocalEventShortcut::setEventId, &LocalEventShortcut::eventId),
            field<QUuid>("userId", &LocalEventShortcut::setUserId, &LocalEventShortcut::userId),
            field<QString>(
                "shortcutName", &LocalEventShortcut::setShortcutName, &LocalEventShortcut::shortcutName),
            field<bool>("shortcutEnabled", &LocalEventShortcut::setShortcutEnabled,
                &LocalEventShortcut::shortcutEnabled),
            field<QDateTime>("createdAt", &LocalEventShortcut::setCreatedAt, &LocalEventShortcut::createdAt),
            field<QDateTime>("updatedAt", &LocalEventShortcut::setUpdatedAt, &LocalEventShortcut::updatedAt),
            field<bool>("pending", &LocalEventShortcut::setPending, &LocalEventShortcut::pending) };
    }
};

template <>
struct Accessors<LocalEventAttendee>
{
    static constexpr const char* Name = "LocalEventAttendee";
    static auto make()
    {
        return std::make_unique<LocalEventAttendee>(QUuid::createUuid(), QUuid::createUuid(), std::nullopt,
            QStringLiteral("n"), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    static auto fields()
    {
        return std::tuple { field<QUuid>(
                                "localId", &LocalEventAttendee::setLocalId, &LocalEventAttendee::localId),
            field<QUuid>("eventId", &LocalEventAttendee::setEventId, &LocalEventAttendee::eventId),
            field<std::optional<QUuid>>(
                "userId", &LocalEventAttendee::setUserId, &LocalEventAttendee::userId),
            field<QString>("name", &LocalEventAttendee::setName, &LocalEventAttendee::name),
            field<std::optional<QString>>("email", &LocalEventAttendee::setEmail, &LocalEventAttendee::email),
            field<std::optional<QString>>("phone", &LocalEventAttendee::setPhone, &LocalEventAttendee::phone),
            field<std::optional<QString>>("mailingAddress", &LocalEventAttendee::setMailingAddress,
                &LocalEventAttendee::mailingAddress),
            field<std::optional<QString>>("note", &LocalEventAttendee::setNote, &LocalEventAttendee::note),
            field<QString>("rsvpStatus", &LocalEventAttendee::setRsvpStatus, &LocalEventAttendee::rsvpStatus),
            field<QDateTime>("invitedAt", &LocalEventAttendee::setInvitedAt, &LocalEventAttendee::invitedAt),
            field<std::optional<QDateTime>>(
                "respondedAt", &LocalEventAttendee::setRespondedAt, &LocalEventAttendee::respondedAt),
            field<QDateTime>("createdAt", &LocalEventAttendee::setCreatedAt, &LocalEventAttendee::createdAt),
            field<QDateTime>("updatedAt", &LocalEventAttendee::setUpdatedAt, &LocalEventAttendee::updatedAt),
            field<bool>("pending", &LocalEventAttendee::setPending, &LocalEventAttendee::pending),
            field<std::optional<QUuid>>(
                "serverId", &LocalEventAttendee::setServerId, &LocalEventAttendee::serverId) };
    }
};

template <typename M>
class TypedAccessorTest : public testing::Test
{ };

using Models = testing::Types<LocalGoal, LocalTask, LocalEvent, LocalStep, LocalTaskStep, LocalEventStep,
    LocalNote, LocalHabitNote, LocalTaskNote, LocalEventNote, LocalGoalNotification, LocalTaskNotification,
    LocalEventNotification, LocalGoalAppRef, LocalTaskAppRef, LocalEventAppRef, LocalTimerSession,
    LocalEventTimerSession, LocalGoalTag, LocalGoalCategory, LocalTaskTag, LocalTaskCategory, LocalEventTag,
    LocalEventCategory, LocalEventShortcut, LocalEventAttendee>;

struct ModelNames
{
    template <typename M>
    static std::string GetName(int)
    {
        return Accessors<M>::Name;
    }
};

} // namespace

TYPED_TEST_SUITE(TypedAccessorTest, Models, ModelNames);

TYPED_TEST(TypedAccessorTest, EveryAccessorReadsAndWritesTheEntryOfItsName)
{
    AccessorRecorder recorder;
    const auto model = Accessors<TypeParam>::make();
    int index = 0;
    std::apply(
        [&](const auto&... entry) {
            (recorder.expect(*model, entry.name, entry.set, entry.get,
                 SampleOf<typename std::decay_t<decltype(entry)>::Value>::at(index++)),
                ...);
        },
        Accessors<TypeParam>::fields());
    recorder.expectAllKept(*model);
}
