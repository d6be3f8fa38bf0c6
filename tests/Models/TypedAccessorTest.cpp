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
#include "Veyrune/Models/LocalTaskTimerSession.h"
#include "Veyrune/Models/LocalTimerSession.h"

#include <gtest/gtest.h>

// The models built on shared field sets reach their properties through position
// enumerations written apart from the entry lists: every typed accessor must
// read and write the entry of its own name, and no other.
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

    void expectAllKept(const PersistentModel& model) const
    {
        for (auto it = m_written.begin(); it != m_written.end(); ++it)
            EXPECT_EQ(model.valueForKey(it.key()), it.value()) << it.key().toStdString();
    }

private:
    QVariantMap m_written;
};

TEST(TypedAccessorTest, LocalGoal)
{
    AccessorRecorder r;
    LocalGoal m(QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    r.expect(m, "localId", &LocalGoal::setLocalId, &LocalGoal::localId, sample<QUuid>(0));
    r.expect(m, "title", &LocalGoal::setTitle, &LocalGoal::title, sample<QString>(1));
    r.expect(m, "desc", &LocalGoal::setDesc, &LocalGoal::desc, std::optional<QString>(sample<QString>(2)));
    r.expect(m, "startDate", &LocalGoal::setStartDate, &LocalGoal::startDate,
        std::optional<QDateTime>(sample<QDateTime>(3)));
    r.expect(m, "priority", &LocalGoal::setPriority, &LocalGoal::priority,
        std::optional<qint64>(sample<qint64>(4)));
    r.expect(m, "difficulty", &LocalGoal::setDifficulty, &LocalGoal::difficulty,
        std::optional<qint64>(sample<qint64>(5)));
    r.expect(m, "targetDate", &LocalGoal::setTargetDate, &LocalGoal::targetDate,
        std::optional<QDateTime>(sample<QDateTime>(6)));
    r.expect(m, "nextDueDay", &LocalGoal::setNextDueDay, &LocalGoal::nextDueDay,
        std::optional<QDateTime>(sample<QDateTime>(7)));
    r.expect(m, "targetDurationValue", &LocalGoal::setTargetDurationValue, &LocalGoal::targetDurationValue,
        std::optional<qint64>(sample<qint64>(8)));
    r.expect(m, "targetDurationUnit", &LocalGoal::setTargetDurationUnit, &LocalGoal::targetDurationUnit,
        std::optional<QString>(sample<QString>(9)));
    r.expect(m, "targetDurationPer", &LocalGoal::setTargetDurationPer, &LocalGoal::targetDurationPer,
        std::optional<QString>(sample<QString>(10)));
    r.expect(m, "targetDurationCustomUnit", &LocalGoal::setTargetDurationCustomUnit,
        &LocalGoal::targetDurationCustomUnit, std::optional<QString>(sample<QString>(11)));
    r.expect(m, "repeatsEnabled", &LocalGoal::setRepeatsEnabled, &LocalGoal::repeatsEnabled,
        std::optional<bool>(sample<bool>(12)));
    r.expect(m, "repeatsCount", &LocalGoal::setRepeatsCount, &LocalGoal::repeatsCount,
        std::optional<qint64>(sample<qint64>(13)));
    r.expect(m, "repeatsPer", &LocalGoal::setRepeatsPer, &LocalGoal::repeatsPer,
        std::optional<QString>(sample<QString>(14)));
    r.expect(m, "repeatsMode", &LocalGoal::setRepeatsMode, &LocalGoal::repeatsMode,
        std::optional<QString>(sample<QString>(15)));
    r.expect(m, "repeatsWeekdays", &LocalGoal::setRepeatsWeekdays, &LocalGoal::repeatsWeekdays,
        std::optional<QString>(sample<QString>(16)));
    r.expect(m, "repeatsMonthDays", &LocalGoal::setRepeatsMonthDays, &LocalGoal::repeatsMonthDays,
        std::optional<QString>(sample<QString>(17)));
    r.expect(m, "repeatsOrdinal", &LocalGoal::setRepeatsOrdinal, &LocalGoal::repeatsOrdinal,
        std::optional<QString>(sample<QString>(18)));
    r.expect(m, "repeatsDayType", &LocalGoal::setRepeatsDayType, &LocalGoal::repeatsDayType,
        std::optional<QString>(sample<QString>(19)));
    r.expect(m, "repeatsMonths", &LocalGoal::setRepeatsMonths, &LocalGoal::repeatsMonths,
        std::optional<QString>(sample<QString>(20)));
    r.expect(m, "repeatsEndType", &LocalGoal::setRepeatsEndType, &LocalGoal::repeatsEndType,
        std::optional<QString>(sample<QString>(21)));
    r.expect(m, "repeatsEndDate", &LocalGoal::setRepeatsEndDate, &LocalGoal::repeatsEndDate,
        std::optional<QDateTime>(sample<QDateTime>(22)));
    r.expect(m, "repeatsEndOccurrences", &LocalGoal::setRepeatsEndOccurrences,
        &LocalGoal::repeatsEndOccurrences, std::optional<qint64>(sample<qint64>(23)));
    r.expect(m, "seriesId", &LocalGoal::setSeriesId, &LocalGoal::seriesId,
        std::optional<QUuid>(sample<QUuid>(24)));
    r.expect(m, "occurrenceIndex", &LocalGoal::setOccurrenceIndex, &LocalGoal::occurrenceIndex,
        std::optional<qint64>(sample<qint64>(25)));
    r.expect(m, "manualRank", &LocalGoal::setManualRank, &LocalGoal::manualRank,
        std::optional<qint64>(sample<qint64>(26)));
    r.expect(m, "priorityRank", &LocalGoal::setPriorityRank, &LocalGoal::priorityRank,
        std::optional<qint64>(sample<qint64>(27)));
    r.expect(m, "dueDateRank", &LocalGoal::setDueDateRank, &LocalGoal::dueDateRank,
        std::optional<qint64>(sample<qint64>(28)));
    r.expect(m, "categoryId", &LocalGoal::setCategoryId, &LocalGoal::categoryId,
        std::optional<QUuid>(sample<QUuid>(29)));
    r.expect(m, "categoryName", &LocalGoal::setCategoryName, &LocalGoal::categoryName,
        std::optional<QString>(sample<QString>(30)));
    r.expect(m, "partnerUserId", &LocalGoal::setPartnerUserId, &LocalGoal::partnerUserId,
        std::optional<QUuid>(sample<QUuid>(31)));
    r.expect(m, "partnerName", &LocalGoal::setPartnerName, &LocalGoal::partnerName,
        std::optional<QString>(sample<QString>(32)));
    r.expect(m, "partnerEmail", &LocalGoal::setPartnerEmail, &LocalGoal::partnerEmail,
        std::optional<QString>(sample<QString>(33)));
    r.expect(m, "timeOfDayType", &LocalGoal::setTimeOfDayType, &LocalGoal::timeOfDayType,
        std::optional<QString>(sample<QString>(34)));
    r.expect(m, "customStartTime", &LocalGoal::setCustomStartTime, &LocalGoal::customStartTime,
        std::optional<QDateTime>(sample<QDateTime>(35)));
    r.expect(m, "customEndTime", &LocalGoal::setCustomEndTime, &LocalGoal::customEndTime,
        std::optional<QDateTime>(sample<QDateTime>(36)));
    r.expect(
        m, "blockTimes", &LocalGoal::setBlockTimes, &LocalGoal::blockTimes, sample<QList<QDateTime>>(37));
    r.expect(m, "isShared", &LocalGoal::setIsShared, &LocalGoal::isShared, sample<bool>(38));
    r.expect(m, "partnerRole", &LocalGoal::setPartnerRole, &LocalGoal::partnerRole,
        std::optional<QString>(sample<QString>(39)));
    r.expect(m, "goalOwnerId", &LocalGoal::setGoalOwnerId, &LocalGoal::goalOwnerId,
        std::optional<QUuid>(sample<QUuid>(40)));
    r.expect(m, "goalOwnerName", &LocalGoal::setGoalOwnerName, &LocalGoal::goalOwnerName,
        std::optional<QString>(sample<QString>(41)));
    r.expect(m, "autoRescheduleEnabled", &LocalGoal::setAutoRescheduleEnabled,
        &LocalGoal::autoRescheduleEnabled, sample<bool>(42));
    r.expect(m, "autoRescheduleStrategy", &LocalGoal::setAutoRescheduleStrategy,
        &LocalGoal::autoRescheduleStrategy, std::optional<QString>(sample<QString>(43)));
    r.expect(m, "autoRescheduleOnMiss", &LocalGoal::setAutoRescheduleOnMiss, &LocalGoal::autoRescheduleOnMiss,
        sample<bool>(44));
    r.expect(m, "autoRescheduleBufferDays", &LocalGoal::setAutoRescheduleBufferDays,
        &LocalGoal::autoRescheduleBufferDays, sample<qint64>(45));
    r.expect(
        m, "isAutoScheduled", &LocalGoal::setIsAutoScheduled, &LocalGoal::isAutoScheduled, sample<bool>(46));
    r.expect(m, "shortcutName", &LocalGoal::setShortcutName, &LocalGoal::shortcutName,
        std::optional<QString>(sample<QString>(47)));
    r.expect(
        m, "shortcutEnabled", &LocalGoal::setShortcutEnabled, &LocalGoal::shortcutEnabled, sample<bool>(48));
    r.expect(m, "startedAt", &LocalGoal::setStartedAt, &LocalGoal::startedAt,
        std::optional<QDateTime>(sample<QDateTime>(49)));
    r.expect(m, "completedAt", &LocalGoal::setCompletedAt, &LocalGoal::completedAt,
        std::optional<QDateTime>(sample<QDateTime>(50)));
    r.expect(m, "odysseyId", &LocalGoal::setOdysseyId, &LocalGoal::odysseyId,
        std::optional<QUuid>(sample<QUuid>(51)));
    r.expect(m, "odysseyOrder", &LocalGoal::setOdysseyOrder, &LocalGoal::odysseyOrder,
        std::optional<qint64>(sample<qint64>(52)));
    r.expect(m, "updatedAt", &LocalGoal::setUpdatedAt, &LocalGoal::updatedAt, sample<QDateTime>(53));
    r.expect(m, "pending", &LocalGoal::setPending, &LocalGoal::pending, sample<bool>(54));
    r.expect(m, "deletedAt", &LocalGoal::setDeletedAt, &LocalGoal::deletedAt,
        std::optional<QDateTime>(sample<QDateTime>(55)));
    r.expect(
        m, "status", &LocalGoal::setStatus, &LocalGoal::status, std::optional<QString>(sample<QString>(56)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTask)
{
    AccessorRecorder r;
    LocalTask m(QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    r.expect(m, "localId", &LocalTask::setLocalId, &LocalTask::localId, sample<QUuid>(0));
    r.expect(m, "title", &LocalTask::setTitle, &LocalTask::title, sample<QString>(1));
    r.expect(m, "desc", &LocalTask::setDesc, &LocalTask::desc, std::optional<QString>(sample<QString>(2)));
    r.expect(m, "startDate", &LocalTask::setStartDate, &LocalTask::startDate,
        std::optional<QDateTime>(sample<QDateTime>(3)));
    r.expect(m, "priority", &LocalTask::setPriority, &LocalTask::priority,
        std::optional<qint64>(sample<qint64>(4)));
    r.expect(m, "difficulty", &LocalTask::setDifficulty, &LocalTask::difficulty,
        std::optional<qint64>(sample<qint64>(5)));
    r.expect(m, "targetDate", &LocalTask::setTargetDate, &LocalTask::targetDate,
        std::optional<QDateTime>(sample<QDateTime>(6)));
    r.expect(m, "nextDueDay", &LocalTask::setNextDueDay, &LocalTask::nextDueDay,
        std::optional<QDateTime>(sample<QDateTime>(7)));
    r.expect(m, "targetDurationValue", &LocalTask::setTargetDurationValue, &LocalTask::targetDurationValue,
        std::optional<qint64>(sample<qint64>(8)));
    r.expect(m, "targetDurationUnit", &LocalTask::setTargetDurationUnit, &LocalTask::targetDurationUnit,
        std::optional<QString>(sample<QString>(9)));
    r.expect(m, "targetDurationPer", &LocalTask::setTargetDurationPer, &LocalTask::targetDurationPer,
        std::optional<QString>(sample<QString>(10)));
    r.expect(m, "targetDurationCustomUnit", &LocalTask::setTargetDurationCustomUnit,
        &LocalTask::targetDurationCustomUnit, std::optional<QString>(sample<QString>(11)));
    r.expect(m, "repeatsEnabled", &LocalTask::setRepeatsEnabled, &LocalTask::repeatsEnabled,
        std::optional<bool>(sample<bool>(12)));
    r.expect(m, "repeatsCount", &LocalTask::setRepeatsCount, &LocalTask::repeatsCount,
        std::optional<qint64>(sample<qint64>(13)));
    r.expect(m, "repeatsPer", &LocalTask::setRepeatsPer, &LocalTask::repeatsPer,
        std::optional<QString>(sample<QString>(14)));
    r.expect(m, "repeatsMode", &LocalTask::setRepeatsMode, &LocalTask::repeatsMode,
        std::optional<QString>(sample<QString>(15)));
    r.expect(m, "repeatsWeekdays", &LocalTask::setRepeatsWeekdays, &LocalTask::repeatsWeekdays,
        std::optional<QString>(sample<QString>(16)));
    r.expect(m, "repeatsMonthDays", &LocalTask::setRepeatsMonthDays, &LocalTask::repeatsMonthDays,
        std::optional<QString>(sample<QString>(17)));
    r.expect(m, "repeatsOrdinal", &LocalTask::setRepeatsOrdinal, &LocalTask::repeatsOrdinal,
        std::optional<QString>(sample<QString>(18)));
    r.expect(m, "repeatsDayType", &LocalTask::setRepeatsDayType, &LocalTask::repeatsDayType,
        std::optional<QString>(sample<QString>(19)));
    r.expect(m, "repeatsMonths", &LocalTask::setRepeatsMonths, &LocalTask::repeatsMonths,
        std::optional<QString>(sample<QString>(20)));
    r.expect(m, "repeatsEndType", &LocalTask::setRepeatsEndType, &LocalTask::repeatsEndType,
        std::optional<QString>(sample<QString>(21)));
    r.expect(m, "repeatsEndDate", &LocalTask::setRepeatsEndDate, &LocalTask::repeatsEndDate,
        std::optional<QDateTime>(sample<QDateTime>(22)));
    r.expect(m, "repeatsEndOccurrences", &LocalTask::setRepeatsEndOccurrences,
        &LocalTask::repeatsEndOccurrences, std::optional<qint64>(sample<qint64>(23)));
    r.expect(m, "seriesId", &LocalTask::setSeriesId, &LocalTask::seriesId,
        std::optional<QUuid>(sample<QUuid>(24)));
    r.expect(m, "occurrenceIndex", &LocalTask::setOccurrenceIndex, &LocalTask::occurrenceIndex,
        std::optional<qint64>(sample<qint64>(25)));
    r.expect(m, "manualRank", &LocalTask::setManualRank, &LocalTask::manualRank,
        std::optional<qint64>(sample<qint64>(26)));
    r.expect(m, "priorityRank", &LocalTask::setPriorityRank, &LocalTask::priorityRank,
        std::optional<qint64>(sample<qint64>(27)));
    r.expect(m, "dueDateRank", &LocalTask::setDueDateRank, &LocalTask::dueDateRank,
        std::optional<qint64>(sample<qint64>(28)));
    r.expect(m, "categoryId", &LocalTask::setCategoryId, &LocalTask::categoryId,
        std::optional<QUuid>(sample<QUuid>(29)));
    r.expect(m, "categoryName", &LocalTask::setCategoryName, &LocalTask::categoryName,
        std::optional<QString>(sample<QString>(30)));
    r.expect(m, "partnerUserId", &LocalTask::setPartnerUserId, &LocalTask::partnerUserId,
        std::optional<QUuid>(sample<QUuid>(31)));
    r.expect(m, "partnerName", &LocalTask::setPartnerName, &LocalTask::partnerName,
        std::optional<QString>(sample<QString>(32)));
    r.expect(m, "partnerEmail", &LocalTask::setPartnerEmail, &LocalTask::partnerEmail,
        std::optional<QString>(sample<QString>(33)));
    r.expect(m, "timeOfDayType", &LocalTask::setTimeOfDayType, &LocalTask::timeOfDayType,
        std::optional<QString>(sample<QString>(34)));
    r.expect(m, "customStartTime", &LocalTask::setCustomStartTime, &LocalTask::customStartTime,
        std::optional<QDateTime>(sample<QDateTime>(35)));
    r.expect(m, "customEndTime", &LocalTask::setCustomEndTime, &LocalTask::customEndTime,
        std::optional<QDateTime>(sample<QDateTime>(36)));
    r.expect(
        m, "blockTimes", &LocalTask::setBlockTimes, &LocalTask::blockTimes, sample<QList<QDateTime>>(37));
    r.expect(m, "isShared", &LocalTask::setIsShared, &LocalTask::isShared, sample<bool>(38));
    r.expect(m, "partnerRole", &LocalTask::setPartnerRole, &LocalTask::partnerRole,
        std::optional<QString>(sample<QString>(39)));
    r.expect(m, "taskOwnerId", &LocalTask::setTaskOwnerId, &LocalTask::taskOwnerId,
        std::optional<QUuid>(sample<QUuid>(40)));
    r.expect(m, "taskOwnerName", &LocalTask::setTaskOwnerName, &LocalTask::taskOwnerName,
        std::optional<QString>(sample<QString>(41)));
    r.expect(m, "autoRescheduleEnabled", &LocalTask::setAutoRescheduleEnabled,
        &LocalTask::autoRescheduleEnabled, sample<bool>(42));
    r.expect(m, "autoRescheduleStrategy", &LocalTask::setAutoRescheduleStrategy,
        &LocalTask::autoRescheduleStrategy, std::optional<QString>(sample<QString>(43)));
    r.expect(m, "autoRescheduleOnMiss", &LocalTask::setAutoRescheduleOnMiss, &LocalTask::autoRescheduleOnMiss,
        sample<bool>(44));
    r.expect(m, "autoRescheduleBufferDays", &LocalTask::setAutoRescheduleBufferDays,
        &LocalTask::autoRescheduleBufferDays, sample<qint64>(45));
    r.expect(
        m, "isAutoScheduled", &LocalTask::setIsAutoScheduled, &LocalTask::isAutoScheduled, sample<bool>(46));
    r.expect(m, "shortcutName", &LocalTask::setShortcutName, &LocalTask::shortcutName,
        std::optional<QString>(sample<QString>(47)));
    r.expect(
        m, "shortcutEnabled", &LocalTask::setShortcutEnabled, &LocalTask::shortcutEnabled, sample<bool>(48));
    r.expect(m, "startedAt", &LocalTask::setStartedAt, &LocalTask::startedAt,
        std::optional<QDateTime>(sample<QDateTime>(49)));
    r.expect(m, "completedAt", &LocalTask::setCompletedAt, &LocalTask::completedAt,
        std::optional<QDateTime>(sample<QDateTime>(50)));
    r.expect(m, "odysseyId", &LocalTask::setOdysseyId, &LocalTask::odysseyId,
        std::optional<QUuid>(sample<QUuid>(51)));
    r.expect(m, "odysseyOrder", &LocalTask::setOdysseyOrder, &LocalTask::odysseyOrder,
        std::optional<qint64>(sample<qint64>(52)));
    r.expect(m, "updatedAt", &LocalTask::setUpdatedAt, &LocalTask::updatedAt, sample<QDateTime>(53));
    r.expect(m, "pending", &LocalTask::setPending, &LocalTask::pending, sample<bool>(54));
    r.expect(m, "deletedAt", &LocalTask::setDeletedAt, &LocalTask::deletedAt,
        std::optional<QDateTime>(sample<QDateTime>(55)));
    r.expect(
        m, "status", &LocalTask::setStatus, &LocalTask::status, std::optional<QString>(sample<QString>(56)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEvent)
{
    AccessorRecorder r;
    LocalEvent m(QUuid::createUuid(), QStringLiteral("t"), std::nullopt, std::nullopt, std::nullopt);
    r.expect(m, "localId", &LocalEvent::setLocalId, &LocalEvent::localId, sample<QUuid>(0));
    r.expect(m, "title", &LocalEvent::setTitle, &LocalEvent::title, sample<QString>(1));
    r.expect(m, "desc", &LocalEvent::setDesc, &LocalEvent::desc, std::optional<QString>(sample<QString>(2)));
    r.expect(m, "location", &LocalEvent::setLocation, &LocalEvent::location,
        std::optional<QString>(sample<QString>(3)));
    r.expect(m, "attendees", &LocalEvent::setAttendees, &LocalEvent::attendees,
        std::optional<QString>(sample<QString>(4)));
    r.expect(m, "startDate", &LocalEvent::setStartDate, &LocalEvent::startDate,
        std::optional<QDateTime>(sample<QDateTime>(5)));
    r.expect(m, "priority", &LocalEvent::setPriority, &LocalEvent::priority,
        std::optional<qint64>(sample<qint64>(6)));
    r.expect(m, "difficulty", &LocalEvent::setDifficulty, &LocalEvent::difficulty,
        std::optional<qint64>(sample<qint64>(7)));
    r.expect(m, "targetDate", &LocalEvent::setTargetDate, &LocalEvent::targetDate,
        std::optional<QDateTime>(sample<QDateTime>(8)));
    r.expect(m, "nextDueDay", &LocalEvent::setNextDueDay, &LocalEvent::nextDueDay,
        std::optional<QDateTime>(sample<QDateTime>(9)));
    r.expect(m, "status", &LocalEvent::setStatus, &LocalEvent::status,
        std::optional<QString>(sample<QString>(10)));
    r.expect(m, "lifecycleStatus", &LocalEvent::setLifecycleStatus, &LocalEvent::lifecycleStatus,
        std::optional<QString>(sample<QString>(11)));
    r.expect(m, "originalStartDate", &LocalEvent::setOriginalStartDate, &LocalEvent::originalStartDate,
        std::optional<QDateTime>(sample<QDateTime>(12)));
    r.expect(m, "targetDurationValue", &LocalEvent::setTargetDurationValue, &LocalEvent::targetDurationValue,
        std::optional<qint64>(sample<qint64>(13)));
    r.expect(m, "targetDurationUnit", &LocalEvent::setTargetDurationUnit, &LocalEvent::targetDurationUnit,
        std::optional<QString>(sample<QString>(14)));
    r.expect(m, "targetDurationPer", &LocalEvent::setTargetDurationPer, &LocalEvent::targetDurationPer,
        std::optional<QString>(sample<QString>(15)));
    r.expect(m, "targetDurationCustomUnit", &LocalEvent::setTargetDurationCustomUnit,
        &LocalEvent::targetDurationCustomUnit, std::optional<QString>(sample<QString>(16)));
    r.expect(m, "repeatsEnabled", &LocalEvent::setRepeatsEnabled, &LocalEvent::repeatsEnabled,
        std::optional<bool>(sample<bool>(17)));
    r.expect(m, "repeatsCount", &LocalEvent::setRepeatsCount, &LocalEvent::repeatsCount,
        std::optional<qint64>(sample<qint64>(18)));
    r.expect(m, "repeatsPer", &LocalEvent::setRepeatsPer, &LocalEvent::repeatsPer,
        std::optional<QString>(sample<QString>(19)));
    r.expect(m, "repeatsMode", &LocalEvent::setRepeatsMode, &LocalEvent::repeatsMode,
        std::optional<QString>(sample<QString>(20)));
    r.expect(m, "repeatsWeekdays", &LocalEvent::setRepeatsWeekdays, &LocalEvent::repeatsWeekdays,
        std::optional<QString>(sample<QString>(21)));
    r.expect(m, "repeatsMonthDays", &LocalEvent::setRepeatsMonthDays, &LocalEvent::repeatsMonthDays,
        std::optional<QString>(sample<QString>(22)));
    r.expect(m, "repeatsOrdinal", &LocalEvent::setRepeatsOrdinal, &LocalEvent::repeatsOrdinal,
        std::optional<QString>(sample<QString>(23)));
    r.expect(m, "repeatsDayType", &LocalEvent::setRepeatsDayType, &LocalEvent::repeatsDayType,
        std::optional<QString>(sample<QString>(24)));
    r.expect(m, "repeatsMonths", &LocalEvent::setRepeatsMonths, &LocalEvent::repeatsMonths,
        std::optional<QString>(sample<QString>(25)));
    r.expect(m, "repeatsEndType", &LocalEvent::setRepeatsEndType, &LocalEvent::repeatsEndType,
        std::optional<QString>(sample<QString>(26)));
    r.expect(m, "repeatsEndDate", &LocalEvent::setRepeatsEndDate, &LocalEvent::repeatsEndDate,
        std::optional<QDateTime>(sample<QDateTime>(27)));
    r.expect(m, "repeatsEndOccurrences", &LocalEvent::setRepeatsEndOccurrences,
        &LocalEvent::repeatsEndOccurrences, std::optional<qint64>(sample<qint64>(28)));
    r.expect(m, "seriesId", &LocalEvent::setSeriesId, &LocalEvent::seriesId,
        std::optional<QUuid>(sample<QUuid>(29)));
    r.expect(m, "occurrenceIndex", &LocalEvent::setOccurrenceIndex, &LocalEvent::occurrenceIndex,
        std::optional<qint64>(sample<qint64>(30)));
    r.expect(m, "manualRank", &LocalEvent::setManualRank, &LocalEvent::manualRank,
        std::optional<qint64>(sample<qint64>(31)));
    r.expect(m, "priorityRank", &LocalEvent::setPriorityRank, &LocalEvent::priorityRank,
        std::optional<qint64>(sample<qint64>(32)));
    r.expect(m, "dueDateRank", &LocalEvent::setDueDateRank, &LocalEvent::dueDateRank,
        std::optional<qint64>(sample<qint64>(33)));
    r.expect(m, "categoryId", &LocalEvent::setCategoryId, &LocalEvent::categoryId,
        std::optional<QUuid>(sample<QUuid>(34)));
    r.expect(m, "categoryName", &LocalEvent::setCategoryName, &LocalEvent::categoryName,
        std::optional<QString>(sample<QString>(35)));
    r.expect(m, "partnerUserId", &LocalEvent::setPartnerUserId, &LocalEvent::partnerUserId,
        std::optional<QUuid>(sample<QUuid>(36)));
    r.expect(m, "partnerName", &LocalEvent::setPartnerName, &LocalEvent::partnerName,
        std::optional<QString>(sample<QString>(37)));
    r.expect(m, "partnerEmail", &LocalEvent::setPartnerEmail, &LocalEvent::partnerEmail,
        std::optional<QString>(sample<QString>(38)));
    r.expect(m, "timeOfDayType", &LocalEvent::setTimeOfDayType, &LocalEvent::timeOfDayType,
        std::optional<QString>(sample<QString>(39)));
    r.expect(m, "customStartTime", &LocalEvent::setCustomStartTime, &LocalEvent::customStartTime,
        std::optional<QDateTime>(sample<QDateTime>(40)));
    r.expect(m, "customEndTime", &LocalEvent::setCustomEndTime, &LocalEvent::customEndTime,
        std::optional<QDateTime>(sample<QDateTime>(41)));
    r.expect(m, "isShared", &LocalEvent::setIsShared, &LocalEvent::isShared, sample<bool>(42));
    r.expect(m, "partnerRole", &LocalEvent::setPartnerRole, &LocalEvent::partnerRole,
        std::optional<QString>(sample<QString>(43)));
    r.expect(m, "eventOwnerId", &LocalEvent::setEventOwnerId, &LocalEvent::eventOwnerId,
        std::optional<QUuid>(sample<QUuid>(44)));
    r.expect(m, "eventOwnerName", &LocalEvent::setEventOwnerName, &LocalEvent::eventOwnerName,
        std::optional<QString>(sample<QString>(45)));
    r.expect(m, "autoRescheduleEnabled", &LocalEvent::setAutoRescheduleEnabled,
        &LocalEvent::autoRescheduleEnabled, sample<bool>(46));
    r.expect(m, "autoRescheduleStrategy", &LocalEvent::setAutoRescheduleStrategy,
        &LocalEvent::autoRescheduleStrategy, std::optional<QString>(sample<QString>(47)));
    r.expect(m, "autoRescheduleOnMiss", &LocalEvent::setAutoRescheduleOnMiss,
        &LocalEvent::autoRescheduleOnMiss, sample<bool>(48));
    r.expect(m, "autoRescheduleBufferDays", &LocalEvent::setAutoRescheduleBufferDays,
        &LocalEvent::autoRescheduleBufferDays, sample<qint64>(49));
    r.expect(m, "isAutoScheduled", &LocalEvent::setIsAutoScheduled, &LocalEvent::isAutoScheduled,
        sample<bool>(50));
    r.expect(m, "shortcutName", &LocalEvent::setShortcutName, &LocalEvent::shortcutName,
        std::optional<QString>(sample<QString>(51)));
    r.expect(m, "shortcutEnabled", &LocalEvent::setShortcutEnabled, &LocalEvent::shortcutEnabled,
        sample<bool>(52));
    r.expect(m, "checklistContributorsOnly", &LocalEvent::setChecklistContributorsOnly,
        &LocalEvent::checklistContributorsOnly, sample<bool>(53));
    r.expect(m, "odysseyId", &LocalEvent::setOdysseyId, &LocalEvent::odysseyId,
        std::optional<QUuid>(sample<QUuid>(54)));
    r.expect(m, "odysseyOrder", &LocalEvent::setOdysseyOrder, &LocalEvent::odysseyOrder,
        std::optional<qint64>(sample<qint64>(55)));
    r.expect(m, "updatedAt", &LocalEvent::setUpdatedAt, &LocalEvent::updatedAt, sample<QDateTime>(56));
    r.expect(m, "pending", &LocalEvent::setPending, &LocalEvent::pending, sample<bool>(57));
    r.expect(m, "deletedAt", &LocalEvent::setDeletedAt, &LocalEvent::deletedAt,
        std::optional<QDateTime>(sample<QDateTime>(58)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalStep)
{
    AccessorRecorder r;
    LocalStep m(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    r.expect(m, "localId", &LocalStep::setLocalId, &LocalStep::localId, sample<QUuid>(0));
    r.expect(m, "goalId", &LocalStep::setGoalId, &LocalStep::goalId, sample<QUuid>(1));
    r.expect(m, "title", &LocalStep::setTitle, &LocalStep::title, sample<QString>(3));
    r.expect(m, "completed", &LocalStep::setCompleted, &LocalStep::completed, sample<bool>(4));
    r.expect(m, "order", &LocalStep::setOrder, &LocalStep::order, std::optional<qint64>(sample<qint64>(5)));
    r.expect(m, "priority", &LocalStep::setPriority, &LocalStep::priority,
        std::optional<qint64>(sample<qint64>(6)));
    r.expect(m, "dueDate", &LocalStep::setDueDate, &LocalStep::dueDate,
        std::optional<QDateTime>(sample<QDateTime>(7)));
    r.expect(m, "startDate", &LocalStep::setStartDate, &LocalStep::startDate,
        std::optional<QDateTime>(sample<QDateTime>(8)));
    r.expect(m, "targetDurationValue", &LocalStep::setTargetDurationValue, &LocalStep::targetDurationValue,
        std::optional<qint64>(sample<qint64>(9)));
    r.expect(m, "targetDurationUnit", &LocalStep::setTargetDurationUnit, &LocalStep::targetDurationUnit,
        std::optional<QString>(sample<QString>(10)));
    r.expect(m, "timeOfDay", &LocalStep::setTimeOfDay, &LocalStep::timeOfDay,
        std::optional<QString>(sample<QString>(11)));
    r.expect(
        m, "status", &LocalStep::setStatus, &LocalStep::status, std::optional<QString>(sample<QString>(12)));
    r.expect(m, "updatedAt", &LocalStep::setUpdatedAt, &LocalStep::updatedAt, sample<QDateTime>(13));
    r.expect(m, "pending", &LocalStep::setPending, &LocalStep::pending, sample<bool>(14));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTaskStep)
{
    AccessorRecorder r;
    LocalTaskStep m(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    r.expect(m, "localId", &LocalTaskStep::setLocalId, &LocalTaskStep::localId, sample<QUuid>(0));
    r.expect(m, "taskId", &LocalTaskStep::setTaskId, &LocalTaskStep::taskId, sample<QUuid>(1));
    r.expect(m, "title", &LocalTaskStep::setTitle, &LocalTaskStep::title, sample<QString>(3));
    r.expect(m, "completed", &LocalTaskStep::setCompleted, &LocalTaskStep::completed, sample<bool>(4));
    r.expect(m, "order", &LocalTaskStep::setOrder, &LocalTaskStep::order,
        std::optional<qint64>(sample<qint64>(5)));
    r.expect(m, "priority", &LocalTaskStep::setPriority, &LocalTaskStep::priority,
        std::optional<qint64>(sample<qint64>(6)));
    r.expect(m, "dueDate", &LocalTaskStep::setDueDate, &LocalTaskStep::dueDate,
        std::optional<QDateTime>(sample<QDateTime>(7)));
    r.expect(m, "startDate", &LocalTaskStep::setStartDate, &LocalTaskStep::startDate,
        std::optional<QDateTime>(sample<QDateTime>(8)));
    r.expect(m, "targetDurationValue", &LocalTaskStep::setTargetDurationValue,
        &LocalTaskStep::targetDurationValue, std::optional<qint64>(sample<qint64>(9)));
    r.expect(m, "targetDurationUnit", &LocalTaskStep::setTargetDurationUnit,
        &LocalTaskStep::targetDurationUnit, std::optional<QString>(sample<QString>(10)));
    r.expect(m, "timeOfDay", &LocalTaskStep::setTimeOfDay, &LocalTaskStep::timeOfDay,
        std::optional<QString>(sample<QString>(11)));
    r.expect(m, "status", &LocalTaskStep::setStatus, &LocalTaskStep::status,
        std::optional<QString>(sample<QString>(12)));
    r.expect(m, "updatedAt", &LocalTaskStep::setUpdatedAt, &LocalTaskStep::updatedAt, sample<QDateTime>(13));
    r.expect(m, "pending", &LocalTaskStep::setPending, &LocalTaskStep::pending, sample<bool>(14));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventStep)
{
    AccessorRecorder r;
    LocalEventStep m(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    r.expect(m, "localId", &LocalEventStep::setLocalId, &LocalEventStep::localId, sample<QUuid>(0));
    r.expect(m, "eventId", &LocalEventStep::setEventId, &LocalEventStep::eventId, sample<QUuid>(1));
    r.expect(m, "title", &LocalEventStep::setTitle, &LocalEventStep::title, sample<QString>(3));
    r.expect(m, "completed", &LocalEventStep::setCompleted, &LocalEventStep::completed, sample<bool>(4));
    r.expect(m, "order", &LocalEventStep::setOrder, &LocalEventStep::order,
        std::optional<qint64>(sample<qint64>(5)));
    r.expect(m, "priority", &LocalEventStep::setPriority, &LocalEventStep::priority,
        std::optional<qint64>(sample<qint64>(6)));
    r.expect(m, "dueDate", &LocalEventStep::setDueDate, &LocalEventStep::dueDate,
        std::optional<QDateTime>(sample<QDateTime>(7)));
    r.expect(m, "startDate", &LocalEventStep::setStartDate, &LocalEventStep::startDate,
        std::optional<QDateTime>(sample<QDateTime>(8)));
    r.expect(m, "targetDurationValue", &LocalEventStep::setTargetDurationValue,
        &LocalEventStep::targetDurationValue, std::optional<qint64>(sample<qint64>(9)));
    r.expect(m, "targetDurationUnit", &LocalEventStep::setTargetDurationUnit,
        &LocalEventStep::targetDurationUnit, std::optional<QString>(sample<QString>(10)));
    r.expect(m, "timeOfDay", &LocalEventStep::setTimeOfDay, &LocalEventStep::timeOfDay,
        std::optional<QString>(sample<QString>(11)));
    r.expect(m, "status", &LocalEventStep::setStatus, &LocalEventStep::status,
        std::optional<QString>(sample<QString>(12)));
    r.expect(m, "completedByUserId", &LocalEventStep::setCompletedByUserId,
        &LocalEventStep::completedByUserId, std::optional<QUuid>(sample<QUuid>(13)));
    r.expect(m, "completedByName", &LocalEventStep::setCompletedByName, &LocalEventStep::completedByName,
        std::optional<QString>(sample<QString>(14)));
    r.expect(m, "completedAt", &LocalEventStep::setCompletedAt, &LocalEventStep::completedAt,
        std::optional<QDateTime>(sample<QDateTime>(15)));
    r.expect(m, "deletedByUserId", &LocalEventStep::setDeletedByUserId, &LocalEventStep::deletedByUserId,
        std::optional<QUuid>(sample<QUuid>(16)));
    r.expect(m, "deletedByName", &LocalEventStep::setDeletedByName, &LocalEventStep::deletedByName,
        std::optional<QString>(sample<QString>(17)));
    r.expect(m, "deletedAt", &LocalEventStep::setDeletedAt, &LocalEventStep::deletedAt,
        std::optional<QDateTime>(sample<QDateTime>(18)));
    r.expect(
        m, "updatedAt", &LocalEventStep::setUpdatedAt, &LocalEventStep::updatedAt, sample<QDateTime>(19));
    r.expect(m, "pending", &LocalEventStep::setPending, &LocalEventStep::pending, sample<bool>(20));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalNote)
{
    AccessorRecorder r;
    LocalNote m(QUuid::createUuid(), QStringLiteral("t"), QUuid::createUuid(), std::nullopt, std::nullopt,
        std::nullopt, std::nullopt);
    r.expect(m, "localId", &LocalNote::setLocalId, &LocalNote::localId, sample<QUuid>(0));
    r.expect(m, "text", &LocalNote::setText, &LocalNote::text, sample<QString>(1));
    r.expect(m, "goalId", &LocalNote::setGoalId, &LocalNote::goalId, sample<QUuid>(2));
    r.expect(m, "authorUserId", &LocalNote::setAuthorUserId, &LocalNote::authorUserId,
        std::optional<QUuid>(sample<QUuid>(3)));
    r.expect(m, "authorName", &LocalNote::setAuthorName, &LocalNote::authorName,
        std::optional<QString>(sample<QString>(4)));
    r.expect(m, "authorEmail", &LocalNote::setAuthorEmail, &LocalNote::authorEmail,
        std::optional<QString>(sample<QString>(5)));
    r.expect(m, "authorProfilePictureUrl", &LocalNote::setAuthorProfilePictureUrl,
        &LocalNote::authorProfilePictureUrl, std::optional<QString>(sample<QString>(6)));
    r.expect(m, "createdAt", &LocalNote::setCreatedAt, &LocalNote::createdAt, sample<QDateTime>(7));
    r.expect(m, "updatedAt", &LocalNote::setUpdatedAt, &LocalNote::updatedAt, sample<QDateTime>(8));
    r.expect(m, "deletedAt", &LocalNote::setDeletedAt, &LocalNote::deletedAt,
        std::optional<QDateTime>(sample<QDateTime>(9)));
    r.expect(m, "lastSeenAt", &LocalNote::setLastSeenAt, &LocalNote::lastSeenAt,
        std::optional<QDateTime>(sample<QDateTime>(10)));
    r.expect(m, "pending", &LocalNote::setPending, &LocalNote::pending, sample<bool>(11));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalHabitNote)
{
    AccessorRecorder r;
    LocalHabitNote m(QUuid::createUuid(), QStringLiteral("t"), QUuid::createUuid(), std::nullopt,
        std::nullopt, std::nullopt, std::nullopt);
    r.expect(m, "localId", &LocalHabitNote::setLocalId, &LocalHabitNote::localId, sample<QUuid>(0));
    r.expect(m, "text", &LocalHabitNote::setText, &LocalHabitNote::text, sample<QString>(1));
    r.expect(m, "habitId", &LocalHabitNote::setHabitId, &LocalHabitNote::habitId, sample<QUuid>(2));
    r.expect(m, "authorUserId", &LocalHabitNote::setAuthorUserId, &LocalHabitNote::authorUserId,
        std::optional<QUuid>(sample<QUuid>(3)));
    r.expect(m, "authorName", &LocalHabitNote::setAuthorName, &LocalHabitNote::authorName,
        std::optional<QString>(sample<QString>(4)));
    r.expect(m, "authorEmail", &LocalHabitNote::setAuthorEmail, &LocalHabitNote::authorEmail,
        std::optional<QString>(sample<QString>(5)));
    r.expect(m, "authorProfilePictureUrl", &LocalHabitNote::setAuthorProfilePictureUrl,
        &LocalHabitNote::authorProfilePictureUrl, std::optional<QString>(sample<QString>(6)));
    r.expect(m, "createdAt", &LocalHabitNote::setCreatedAt, &LocalHabitNote::createdAt, sample<QDateTime>(7));
    r.expect(m, "updatedAt", &LocalHabitNote::setUpdatedAt, &LocalHabitNote::updatedAt, sample<QDateTime>(8));
    r.expect(m, "deletedAt", &LocalHabitNote::setDeletedAt, &LocalHabitNote::deletedAt,
        std::optional<QDateTime>(sample<QDateTime>(9)));
    r.expect(m, "lastSeenAt", &LocalHabitNote::setLastSeenAt, &LocalHabitNote::lastSeenAt,
        std::optional<QDateTime>(sample<QDateTime>(10)));
    r.expect(m, "pending", &LocalHabitNote::setPending, &LocalHabitNote::pending, sample<bool>(11));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTaskNote)
{
    AccessorRecorder r;
    LocalTaskNote m(QUuid::createUuid(), QStringLiteral("t"), QUuid::createUuid(), std::nullopt, std::nullopt,
        std::nullopt, std::nullopt);
    r.expect(m, "localId", &LocalTaskNote::setLocalId, &LocalTaskNote::localId, sample<QUuid>(0));
    r.expect(m, "text", &LocalTaskNote::setText, &LocalTaskNote::text, sample<QString>(1));
    r.expect(m, "taskId", &LocalTaskNote::setTaskId, &LocalTaskNote::taskId, sample<QUuid>(2));
    r.expect(m, "authorUserId", &LocalTaskNote::setAuthorUserId, &LocalTaskNote::authorUserId,
        std::optional<QUuid>(sample<QUuid>(3)));
    r.expect(m, "authorName", &LocalTaskNote::setAuthorName, &LocalTaskNote::authorName,
        std::optional<QString>(sample<QString>(4)));
    r.expect(m, "authorEmail", &LocalTaskNote::setAuthorEmail, &LocalTaskNote::authorEmail,
        std::optional<QString>(sample<QString>(5)));
    r.expect(m, "authorProfilePictureUrl", &LocalTaskNote::setAuthorProfilePictureUrl,
        &LocalTaskNote::authorProfilePictureUrl, std::optional<QString>(sample<QString>(6)));
    r.expect(m, "createdAt", &LocalTaskNote::setCreatedAt, &LocalTaskNote::createdAt, sample<QDateTime>(7));
    r.expect(m, "updatedAt", &LocalTaskNote::setUpdatedAt, &LocalTaskNote::updatedAt, sample<QDateTime>(8));
    r.expect(m, "deletedAt", &LocalTaskNote::setDeletedAt, &LocalTaskNote::deletedAt,
        std::optional<QDateTime>(sample<QDateTime>(9)));
    r.expect(m, "lastSeenAt", &LocalTaskNote::setLastSeenAt, &LocalTaskNote::lastSeenAt,
        std::optional<QDateTime>(sample<QDateTime>(10)));
    r.expect(m, "pending", &LocalTaskNote::setPending, &LocalTaskNote::pending, sample<bool>(11));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventNote)
{
    AccessorRecorder r;
    LocalEventNote m(QUuid::createUuid(), QStringLiteral("t"), false, QUuid::createUuid(), std::nullopt,
        std::nullopt, std::nullopt, std::nullopt);
    r.expect(m, "localId", &LocalEventNote::setLocalId, &LocalEventNote::localId, sample<QUuid>(0));
    r.expect(m, "text", &LocalEventNote::setText, &LocalEventNote::text, sample<QString>(1));
    r.expect(m, "isContributorsOnly", &LocalEventNote::setIsContributorsOnly,
        &LocalEventNote::isContributorsOnly, sample<bool>(2));
    r.expect(m, "eventId", &LocalEventNote::setEventId, &LocalEventNote::eventId, sample<QUuid>(3));
    r.expect(m, "authorUserId", &LocalEventNote::setAuthorUserId, &LocalEventNote::authorUserId,
        std::optional<QUuid>(sample<QUuid>(4)));
    r.expect(m, "authorName", &LocalEventNote::setAuthorName, &LocalEventNote::authorName,
        std::optional<QString>(sample<QString>(5)));
    r.expect(m, "authorEmail", &LocalEventNote::setAuthorEmail, &LocalEventNote::authorEmail,
        std::optional<QString>(sample<QString>(6)));
    r.expect(m, "authorProfilePictureUrl", &LocalEventNote::setAuthorProfilePictureUrl,
        &LocalEventNote::authorProfilePictureUrl, std::optional<QString>(sample<QString>(7)));
    r.expect(m, "createdAt", &LocalEventNote::setCreatedAt, &LocalEventNote::createdAt, sample<QDateTime>(8));
    r.expect(m, "updatedAt", &LocalEventNote::setUpdatedAt, &LocalEventNote::updatedAt, sample<QDateTime>(9));
    r.expect(m, "deletedAt", &LocalEventNote::setDeletedAt, &LocalEventNote::deletedAt,
        std::optional<QDateTime>(sample<QDateTime>(10)));
    r.expect(m, "lastSeenAt", &LocalEventNote::setLastSeenAt, &LocalEventNote::lastSeenAt,
        std::optional<QDateTime>(sample<QDateTime>(11)));
    r.expect(m, "pending", &LocalEventNote::setPending, &LocalEventNote::pending, sample<bool>(12));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalGoalNotification)
{
    AccessorRecorder r;
    LocalGoalNotification m(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), false,
        NotificationTiming::none, false);
    r.expect(
        m, "localId", &LocalGoalNotification::setLocalId, &LocalGoalNotification::localId, sample<QUuid>(0));
    r.expect(
        m, "goalId", &LocalGoalNotification::setGoalId, &LocalGoalNotification::goalId, sample<QUuid>(1));
    r.expect(
        m, "userId", &LocalGoalNotification::setUserId, &LocalGoalNotification::userId, sample<QUuid>(2));
    r.expect(m, "isEnabled", &LocalGoalNotification::setIsEnabled, &LocalGoalNotification::isEnabled,
        sample<bool>(3));
    r.expect(m, "timingRawValue", &LocalGoalNotification::setTimingRawValue,
        &LocalGoalNotification::timingRawValue, sample<QString>(4));
    r.expect(m, "customMinutes", &LocalGoalNotification::setCustomMinutes,
        &LocalGoalNotification::customMinutes, sample<qint64>(5));
    r.expect(m, "customHours", &LocalGoalNotification::setCustomHours, &LocalGoalNotification::customHours,
        sample<qint64>(6));
    r.expect(m, "customDays", &LocalGoalNotification::setCustomDays, &LocalGoalNotification::customDays,
        sample<qint64>(7));
    r.expect(m, "customWeeks", &LocalGoalNotification::setCustomWeeks, &LocalGoalNotification::customWeeks,
        sample<qint64>(8));
    r.expect(m, "hasAlarm", &LocalGoalNotification::setHasAlarm, &LocalGoalNotification::hasAlarm,
        sample<bool>(9));
    r.expect(m, "triggerRescheduleOnDismiss", &LocalGoalNotification::setTriggerRescheduleOnDismiss,
        &LocalGoalNotification::triggerRescheduleOnDismiss, sample<bool>(10));
    r.expect(m, "rescheduleNotificationSent", &LocalGoalNotification::setRescheduleNotificationSent,
        &LocalGoalNotification::rescheduleNotificationSent, sample<bool>(11));
    r.expect(m, "lastRescheduledAt", &LocalGoalNotification::setLastRescheduledAt,
        &LocalGoalNotification::lastRescheduledAt, std::optional<QDateTime>(sample<QDateTime>(12)));
    r.expect(m, "fireAt", &LocalGoalNotification::setFireAt, &LocalGoalNotification::fireAt,
        std::optional<QDateTime>(sample<QDateTime>(13)));
    r.expect(m, "createdAt", &LocalGoalNotification::setCreatedAt, &LocalGoalNotification::createdAt,
        sample<QDateTime>(14));
    r.expect(m, "updatedAt", &LocalGoalNotification::setUpdatedAt, &LocalGoalNotification::updatedAt,
        sample<QDateTime>(15));
    r.expect(
        m, "pending", &LocalGoalNotification::setPending, &LocalGoalNotification::pending, sample<bool>(16));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTaskNotification)
{
    AccessorRecorder r;
    LocalTaskNotification m(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), false,
        NotificationTiming::none, false);
    r.expect(
        m, "localId", &LocalTaskNotification::setLocalId, &LocalTaskNotification::localId, sample<QUuid>(0));
    r.expect(
        m, "taskId", &LocalTaskNotification::setTaskId, &LocalTaskNotification::taskId, sample<QUuid>(1));
    r.expect(
        m, "userId", &LocalTaskNotification::setUserId, &LocalTaskNotification::userId, sample<QUuid>(2));
    r.expect(m, "isEnabled", &LocalTaskNotification::setIsEnabled, &LocalTaskNotification::isEnabled,
        sample<bool>(3));
    r.expect(m, "timingRawValue", &LocalTaskNotification::setTimingRawValue,
        &LocalTaskNotification::timingRawValue, sample<QString>(4));
    r.expect(m, "customMinutes", &LocalTaskNotification::setCustomMinutes,
        &LocalTaskNotification::customMinutes, sample<qint64>(5));
    r.expect(m, "customHours", &LocalTaskNotification::setCustomHours, &LocalTaskNotification::customHours,
        sample<qint64>(6));
    r.expect(m, "customDays", &LocalTaskNotification::setCustomDays, &LocalTaskNotification::customDays,
        sample<qint64>(7));
    r.expect(m, "customWeeks", &LocalTaskNotification::setCustomWeeks, &LocalTaskNotification::customWeeks,
        sample<qint64>(8));
    r.expect(m, "hasAlarm", &LocalTaskNotification::setHasAlarm, &LocalTaskNotification::hasAlarm,
        sample<bool>(9));
    r.expect(m, "triggerRescheduleOnDismiss", &LocalTaskNotification::setTriggerRescheduleOnDismiss,
        &LocalTaskNotification::triggerRescheduleOnDismiss, sample<bool>(10));
    r.expect(m, "rescheduleNotificationSent", &LocalTaskNotification::setRescheduleNotificationSent,
        &LocalTaskNotification::rescheduleNotificationSent, sample<bool>(11));
    r.expect(m, "lastRescheduledAt", &LocalTaskNotification::setLastRescheduledAt,
        &LocalTaskNotification::lastRescheduledAt, std::optional<QDateTime>(sample<QDateTime>(12)));
    r.expect(m, "fireAt", &LocalTaskNotification::setFireAt, &LocalTaskNotification::fireAt,
        std::optional<QDateTime>(sample<QDateTime>(13)));
    r.expect(m, "createdAt", &LocalTaskNotification::setCreatedAt, &LocalTaskNotification::createdAt,
        sample<QDateTime>(14));
    r.expect(m, "updatedAt", &LocalTaskNotification::setUpdatedAt, &LocalTaskNotification::updatedAt,
        sample<QDateTime>(15));
    r.expect(
        m, "pending", &LocalTaskNotification::setPending, &LocalTaskNotification::pending, sample<bool>(16));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventNotification)
{
    AccessorRecorder r;
    LocalEventNotification m(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), false,
        NotificationTiming::none, false);
    r.expect(m, "localId", &LocalEventNotification::setLocalId, &LocalEventNotification::localId,
        sample<QUuid>(0));
    r.expect(m, "eventId", &LocalEventNotification::setEventId, &LocalEventNotification::eventId,
        sample<QUuid>(1));
    r.expect(
        m, "userId", &LocalEventNotification::setUserId, &LocalEventNotification::userId, sample<QUuid>(2));
    r.expect(m, "isEnabled", &LocalEventNotification::setIsEnabled, &LocalEventNotification::isEnabled,
        sample<bool>(3));
    r.expect(m, "timingRawValue", &LocalEventNotification::setTimingRawValue,
        &LocalEventNotification::timingRawValue, sample<QString>(4));
    r.expect(m, "customMinutes", &LocalEventNotification::setCustomMinutes,
        &LocalEventNotification::customMinutes, sample<qint64>(5));
    r.expect(m, "customHours", &LocalEventNotification::setCustomHours, &LocalEventNotification::customHours,
        sample<qint64>(6));
    r.expect(m, "customDays", &LocalEventNotification::setCustomDays, &LocalEventNotification::customDays,
        sample<qint64>(7));
    r.expect(m, "customWeeks", &LocalEventNotification::setCustomWeeks, &LocalEventNotification::customWeeks,
        sample<qint64>(8));
    r.expect(m, "hasAlarm", &LocalEventNotification::setHasAlarm, &LocalEventNotification::hasAlarm,
        sample<bool>(9));
    r.expect(m, "triggerRescheduleOnDismiss", &LocalEventNotification::setTriggerRescheduleOnDismiss,
        &LocalEventNotification::triggerRescheduleOnDismiss, sample<bool>(10));
    r.expect(m, "rescheduleNotificationSent", &LocalEventNotification::setRescheduleNotificationSent,
        &LocalEventNotification::rescheduleNotificationSent, sample<bool>(11));
    r.expect(m, "lastRescheduledAt", &LocalEventNotification::setLastRescheduledAt,
        &LocalEventNotification::lastRescheduledAt, std::optional<QDateTime>(sample<QDateTime>(12)));
    r.expect(m, "fireAt", &LocalEventNotification::setFireAt, &LocalEventNotification::fireAt,
        std::optional<QDateTime>(sample<QDateTime>(13)));
    r.expect(m, "createdAt", &LocalEventNotification::setCreatedAt, &LocalEventNotification::createdAt,
        sample<QDateTime>(14));
    r.expect(m, "updatedAt", &LocalEventNotification::setUpdatedAt, &LocalEventNotification::updatedAt,
        sample<QDateTime>(15));
    r.expect(m, "pending", &LocalEventNotification::setPending, &LocalEventNotification::pending,
        sample<bool>(16));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalGoalAppRef)
{
    AccessorRecorder r;
    LocalGoalAppRef m(
        QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("p"), std::nullopt);
    r.expect(m, "localId", &LocalGoalAppRef::setLocalId, &LocalGoalAppRef::localId, sample<QUuid>(0));
    r.expect(m, "goalId", &LocalGoalAppRef::setGoalId, &LocalGoalAppRef::goalId, sample<QUuid>(1));
    r.expect(m, "appName", &LocalGoalAppRef::setAppName, &LocalGoalAppRef::appName, sample<QString>(2));
    r.expect(m, "appPath", &LocalGoalAppRef::setAppPath, &LocalGoalAppRef::appPath, sample<QString>(3));
    r.expect(m, "bundleIdentifier", &LocalGoalAppRef::setBundleIdentifier, &LocalGoalAppRef::bundleIdentifier,
        std::optional<QString>(sample<QString>(4)));
    r.expect(m, "windowLayout", &LocalGoalAppRef::setWindowLayout, &LocalGoalAppRef::windowLayout,
        std::optional<QString>(sample<QString>(5)));
    r.expect(m, "targetMonitorIndex", &LocalGoalAppRef::setTargetMonitorIndex,
        &LocalGoalAppRef::targetMonitorIndex, std::optional<qint64>(sample<qint64>(6)));
    r.expect(m, "customX", &LocalGoalAppRef::setCustomX, &LocalGoalAppRef::customX,
        std::optional<double>(sample<double>(7)));
    r.expect(m, "customY", &LocalGoalAppRef::setCustomY, &LocalGoalAppRef::customY,
        std::optional<double>(sample<double>(8)));
    r.expect(m, "customWidth", &LocalGoalAppRef::setCustomWidth, &LocalGoalAppRef::customWidth,
        std::optional<double>(sample<double>(9)));
    r.expect(m, "customHeight", &LocalGoalAppRef::setCustomHeight, &LocalGoalAppRef::customHeight,
        std::optional<double>(sample<double>(10)));
    r.expect(
        m, "createdAt", &LocalGoalAppRef::setCreatedAt, &LocalGoalAppRef::createdAt, sample<QDateTime>(11));
    r.expect(
        m, "updatedAt", &LocalGoalAppRef::setUpdatedAt, &LocalGoalAppRef::updatedAt, sample<QDateTime>(12));
    r.expect(m, "pending", &LocalGoalAppRef::setPending, &LocalGoalAppRef::pending, sample<bool>(13));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTaskAppRef)
{
    AccessorRecorder r;
    LocalTaskAppRef m(
        QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("p"), std::nullopt);
    r.expect(m, "localId", &LocalTaskAppRef::setLocalId, &LocalTaskAppRef::localId, sample<QUuid>(0));
    r.expect(m, "taskId", &LocalTaskAppRef::setTaskId, &LocalTaskAppRef::taskId, sample<QUuid>(1));
    r.expect(m, "appName", &LocalTaskAppRef::setAppName, &LocalTaskAppRef::appName, sample<QString>(2));
    r.expect(m, "appPath", &LocalTaskAppRef::setAppPath, &LocalTaskAppRef::appPath, sample<QString>(3));
    r.expect(m, "bundleIdentifier", &LocalTaskAppRef::setBundleIdentifier, &LocalTaskAppRef::bundleIdentifier,
        std::optional<QString>(sample<QString>(4)));
    r.expect(m, "windowLayout", &LocalTaskAppRef::setWindowLayout, &LocalTaskAppRef::windowLayout,
        std::optional<QString>(sample<QString>(5)));
    r.expect(m, "targetMonitorIndex", &LocalTaskAppRef::setTargetMonitorIndex,
        &LocalTaskAppRef::targetMonitorIndex, std::optional<qint64>(sample<qint64>(6)));
    r.expect(m, "customX", &LocalTaskAppRef::setCustomX, &LocalTaskAppRef::customX,
        std::optional<double>(sample<double>(7)));
    r.expect(m, "customY", &LocalTaskAppRef::setCustomY, &LocalTaskAppRef::customY,
        std::optional<double>(sample<double>(8)));
    r.expect(m, "customWidth", &LocalTaskAppRef::setCustomWidth, &LocalTaskAppRef::customWidth,
        std::optional<double>(sample<double>(9)));
    r.expect(m, "customHeight", &LocalTaskAppRef::setCustomHeight, &LocalTaskAppRef::customHeight,
        std::optional<double>(sample<double>(10)));
    r.expect(
        m, "createdAt", &LocalTaskAppRef::setCreatedAt, &LocalTaskAppRef::createdAt, sample<QDateTime>(11));
    r.expect(
        m, "updatedAt", &LocalTaskAppRef::setUpdatedAt, &LocalTaskAppRef::updatedAt, sample<QDateTime>(12));
    r.expect(m, "pending", &LocalTaskAppRef::setPending, &LocalTaskAppRef::pending, sample<bool>(13));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventAppRef)
{
    AccessorRecorder r;
    LocalEventAppRef m(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("a"),
        QStringLiteral("p"), std::nullopt);
    r.expect(m, "localId", &LocalEventAppRef::setLocalId, &LocalEventAppRef::localId, sample<QUuid>(0));
    r.expect(m, "eventId", &LocalEventAppRef::setEventId, &LocalEventAppRef::eventId, sample<QUuid>(1));
    r.expect(m, "userId", &LocalEventAppRef::setUserId, &LocalEventAppRef::userId, sample<QUuid>(2));
    r.expect(m, "appName", &LocalEventAppRef::setAppName, &LocalEventAppRef::appName, sample<QString>(3));
    r.expect(m, "appPath", &LocalEventAppRef::setAppPath, &LocalEventAppRef::appPath, sample<QString>(4));
    r.expect(m, "bundleIdentifier", &LocalEventAppRef::setBundleIdentifier,
        &LocalEventAppRef::bundleIdentifier, std::optional<QString>(sample<QString>(5)));
    r.expect(m, "windowLayout", &LocalEventAppRef::setWindowLayout, &LocalEventAppRef::windowLayout,
        std::optional<QString>(sample<QString>(6)));
    r.expect(m, "targetMonitorIndex", &LocalEventAppRef::setTargetMonitorIndex,
        &LocalEventAppRef::targetMonitorIndex, std::optional<qint64>(sample<qint64>(7)));
    r.expect(m, "customX", &LocalEventAppRef::setCustomX, &LocalEventAppRef::customX,
        std::optional<double>(sample<double>(8)));
    r.expect(m, "customY", &LocalEventAppRef::setCustomY, &LocalEventAppRef::customY,
        std::optional<double>(sample<double>(9)));
    r.expect(m, "customWidth", &LocalEventAppRef::setCustomWidth, &LocalEventAppRef::customWidth,
        std::optional<double>(sample<double>(10)));
    r.expect(m, "customHeight", &LocalEventAppRef::setCustomHeight, &LocalEventAppRef::customHeight,
        std::optional<double>(sample<double>(11)));
    r.expect(
        m, "createdAt", &LocalEventAppRef::setCreatedAt, &LocalEventAppRef::createdAt, sample<QDateTime>(12));
    r.expect(
        m, "updatedAt", &LocalEventAppRef::setUpdatedAt, &LocalEventAppRef::updatedAt, sample<QDateTime>(13));
    r.expect(m, "pending", &LocalEventAppRef::setPending, &LocalEventAppRef::pending, sample<bool>(14));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTimerSession)
{
    AccessorRecorder r;
    LocalTimerSession m(QUuid::createUuid(), std::nullopt, std::nullopt, std::nullopt, QUuid::createUuid(),
        QDateTime::currentDateTimeUtc());
    r.expect(m, "localId", &LocalTimerSession::setLocalId, &LocalTimerSession::localId, sample<QUuid>(0));
    r.expect(m, "goalId", &LocalTimerSession::setGoalId, &LocalTimerSession::goalId,
        std::optional<QUuid>(sample<QUuid>(1)));
    r.expect(m, "taskId", &LocalTimerSession::setTaskId, &LocalTimerSession::taskId,
        std::optional<QUuid>(sample<QUuid>(2)));
    r.expect(m, "habitId", &LocalTimerSession::setHabitId, &LocalTimerSession::habitId,
        std::optional<QUuid>(sample<QUuid>(3)));
    r.expect(m, "userId", &LocalTimerSession::setUserId, &LocalTimerSession::userId, sample<QUuid>(4));
    r.expect(m, "startedAt", &LocalTimerSession::setStartedAt, &LocalTimerSession::startedAt,
        sample<QDateTime>(5));
    r.expect(m, "endedAt", &LocalTimerSession::setEndedAt, &LocalTimerSession::endedAt,
        std::optional<QDateTime>(sample<QDateTime>(6)));
    r.expect(m, "durationSeconds", &LocalTimerSession::setDurationSeconds,
        &LocalTimerSession::durationSeconds, sample<qint64>(7));
    r.expect(m, "targetDurationSeconds", &LocalTimerSession::setTargetDurationSeconds,
        &LocalTimerSession::targetDurationSeconds, std::optional<qint64>(sample<qint64>(8)));
    r.expect(m, "wasCompleted", &LocalTimerSession::setWasCompleted, &LocalTimerSession::wasCompleted,
        sample<bool>(9));
    r.expect(m, "pomodoroCyclesCompleted", &LocalTimerSession::setPomodoroCyclesCompleted,
        &LocalTimerSession::pomodoroCyclesCompleted, sample<qint64>(10));
    r.expect(m, "breakTimeSeconds", &LocalTimerSession::setBreakTimeSeconds,
        &LocalTimerSession::breakTimeSeconds, sample<qint64>(11));
    r.expect(m, "isPomodoroSession", &LocalTimerSession::setIsPomodoroSession,
        &LocalTimerSession::isPomodoroSession, sample<bool>(12));
    r.expect(m, "notes", &LocalTimerSession::setNotes, &LocalTimerSession::notes,
        std::optional<QString>(sample<QString>(13)));
    r.expect(m, "createdAt", &LocalTimerSession::setCreatedAt, &LocalTimerSession::createdAt,
        sample<QDateTime>(14));
    r.expect(m, "updatedAt", &LocalTimerSession::setUpdatedAt, &LocalTimerSession::updatedAt,
        sample<QDateTime>(15));
    r.expect(m, "pending", &LocalTimerSession::setPending, &LocalTimerSession::pending, sample<bool>(16));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTaskTimerSession)
{
    AccessorRecorder r;
    LocalTaskTimerSession m(QUuid::createUuid(), QUuid::createUuid(), QDateTime::currentDateTimeUtc());
    r.expect(
        m, "localId", &LocalTaskTimerSession::setLocalId, &LocalTaskTimerSession::localId, sample<QUuid>(0));
    r.expect(
        m, "taskId", &LocalTaskTimerSession::setTaskId, &LocalTaskTimerSession::taskId, sample<QUuid>(1));
    r.expect(
        m, "userId", &LocalTaskTimerSession::setUserId, &LocalTaskTimerSession::userId, sample<QUuid>(2));
    r.expect(m, "startedAt", &LocalTaskTimerSession::setStartedAt, &LocalTaskTimerSession::startedAt,
        sample<QDateTime>(3));
    r.expect(m, "endedAt", &LocalTaskTimerSession::setEndedAt, &LocalTaskTimerSession::endedAt,
        std::optional<QDateTime>(sample<QDateTime>(4)));
    r.expect(m, "durationSeconds", &LocalTaskTimerSession::setDurationSeconds,
        &LocalTaskTimerSession::durationSeconds, sample<qint64>(5));
    r.expect(m, "targetDurationSeconds", &LocalTaskTimerSession::setTargetDurationSeconds,
        &LocalTaskTimerSession::targetDurationSeconds, std::optional<qint64>(sample<qint64>(6)));
    r.expect(m, "wasCompleted", &LocalTaskTimerSession::setWasCompleted, &LocalTaskTimerSession::wasCompleted,
        sample<bool>(7));
    r.expect(m, "pomodoroCyclesCompleted", &LocalTaskTimerSession::setPomodoroCyclesCompleted,
        &LocalTaskTimerSession::pomodoroCyclesCompleted, sample<qint64>(8));
    r.expect(m, "breakTimeSeconds", &LocalTaskTimerSession::setBreakTimeSeconds,
        &LocalTaskTimerSession::breakTimeSeconds, sample<qint64>(9));
    r.expect(m, "isPomodoroSession", &LocalTaskTimerSession::setIsPomodoroSession,
        &LocalTaskTimerSession::isPomodoroSession, sample<bool>(10));
    r.expect(m, "notes", &LocalTaskTimerSession::setNotes, &LocalTaskTimerSession::notes,
        std::optional<QString>(sample<QString>(11)));
    r.expect(m, "createdAt", &LocalTaskTimerSession::setCreatedAt, &LocalTaskTimerSession::createdAt,
        sample<QDateTime>(12));
    r.expect(m, "updatedAt", &LocalTaskTimerSession::setUpdatedAt, &LocalTaskTimerSession::updatedAt,
        sample<QDateTime>(13));
    r.expect(
        m, "pending", &LocalTaskTimerSession::setPending, &LocalTaskTimerSession::pending, sample<bool>(14));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventTimerSession)
{
    AccessorRecorder r;
    LocalEventTimerSession m(QUuid::createUuid(), QUuid::createUuid(), QDateTime::currentDateTimeUtc());
    r.expect(m, "localId", &LocalEventTimerSession::setLocalId, &LocalEventTimerSession::localId,
        sample<QUuid>(0));
    r.expect(m, "eventId", &LocalEventTimerSession::setEventId, &LocalEventTimerSession::eventId,
        sample<QUuid>(1));
    r.expect(
        m, "userId", &LocalEventTimerSession::setUserId, &LocalEventTimerSession::userId, sample<QUuid>(2));
    r.expect(m, "startedAt", &LocalEventTimerSession::setStartedAt, &LocalEventTimerSession::startedAt,
        sample<QDateTime>(3));
    r.expect(m, "endedAt", &LocalEventTimerSession::setEndedAt, &LocalEventTimerSession::endedAt,
        std::optional<QDateTime>(sample<QDateTime>(4)));
    r.expect(m, "durationSeconds", &LocalEventTimerSession::setDurationSeconds,
        &LocalEventTimerSession::durationSeconds, sample<qint64>(5));
    r.expect(m, "targetDurationSeconds", &LocalEventTimerSession::setTargetDurationSeconds,
        &LocalEventTimerSession::targetDurationSeconds, std::optional<qint64>(sample<qint64>(6)));
    r.expect(m, "wasCompleted", &LocalEventTimerSession::setWasCompleted,
        &LocalEventTimerSession::wasCompleted, sample<bool>(7));
    r.expect(m, "pomodoroCyclesCompleted", &LocalEventTimerSession::setPomodoroCyclesCompleted,
        &LocalEventTimerSession::pomodoroCyclesCompleted, sample<qint64>(8));
    r.expect(m, "breakTimeSeconds", &LocalEventTimerSession::setBreakTimeSeconds,
        &LocalEventTimerSession::breakTimeSeconds, sample<qint64>(9));
    r.expect(m, "isPomodoroSession", &LocalEventTimerSession::setIsPomodoroSession,
        &LocalEventTimerSession::isPomodoroSession, sample<bool>(10));
    r.expect(m, "notes", &LocalEventTimerSession::setNotes, &LocalEventTimerSession::notes,
        std::optional<QString>(sample<QString>(11)));
    r.expect(m, "createdAt", &LocalEventTimerSession::setCreatedAt, &LocalEventTimerSession::createdAt,
        sample<QDateTime>(12));
    r.expect(m, "updatedAt", &LocalEventTimerSession::setUpdatedAt, &LocalEventTimerSession::updatedAt,
        sample<QDateTime>(13));
    r.expect(m, "pending", &LocalEventTimerSession::setPending, &LocalEventTimerSession::pending,
        sample<bool>(14));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalGoalTag)
{
    AccessorRecorder r;
    LocalGoalTag m(QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    r.expect(m, "compoundId", &LocalGoalTag::setCompoundId, &LocalGoalTag::compoundId, sample<QString>(0));
    r.expect(m, "goalId", &LocalGoalTag::setGoalId, &LocalGoalTag::goalId, sample<QUuid>(1));
    r.expect(m, "tagId", &LocalGoalTag::setTagId, &LocalGoalTag::tagId, sample<QUuid>(2));
    r.expect(m, "createdAt", &LocalGoalTag::setCreatedAt, &LocalGoalTag::createdAt,
        std::optional<QDateTime>(sample<QDateTime>(3)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalGoalCategory)
{
    AccessorRecorder r;
    LocalGoalCategory m(QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    r.expect(m, "compoundId", &LocalGoalCategory::setCompoundId, &LocalGoalCategory::compoundId,
        sample<QString>(0));
    r.expect(m, "goalId", &LocalGoalCategory::setGoalId, &LocalGoalCategory::goalId, sample<QUuid>(1));
    r.expect(
        m, "categoryId", &LocalGoalCategory::setCategoryId, &LocalGoalCategory::categoryId, sample<QUuid>(2));
    r.expect(m, "createdAt", &LocalGoalCategory::setCreatedAt, &LocalGoalCategory::createdAt,
        std::optional<QDateTime>(sample<QDateTime>(3)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTaskTag)
{
    AccessorRecorder r;
    LocalTaskTag m(QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    r.expect(m, "compoundId", &LocalTaskTag::setCompoundId, &LocalTaskTag::compoundId, sample<QString>(0));
    r.expect(m, "taskId", &LocalTaskTag::setTaskId, &LocalTaskTag::taskId, sample<QUuid>(1));
    r.expect(m, "tagId", &LocalTaskTag::setTagId, &LocalTaskTag::tagId, sample<QUuid>(2));
    r.expect(m, "createdAt", &LocalTaskTag::setCreatedAt, &LocalTaskTag::createdAt,
        std::optional<QDateTime>(sample<QDateTime>(3)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalTaskCategory)
{
    AccessorRecorder r;
    LocalTaskCategory m(QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    r.expect(m, "compoundId", &LocalTaskCategory::setCompoundId, &LocalTaskCategory::compoundId,
        sample<QString>(0));
    r.expect(m, "taskId", &LocalTaskCategory::setTaskId, &LocalTaskCategory::taskId, sample<QUuid>(1));
    r.expect(
        m, "categoryId", &LocalTaskCategory::setCategoryId, &LocalTaskCategory::categoryId, sample<QUuid>(2));
    r.expect(m, "createdAt", &LocalTaskCategory::setCreatedAt, &LocalTaskCategory::createdAt,
        std::optional<QDateTime>(sample<QDateTime>(3)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventTag)
{
    AccessorRecorder r;
    LocalEventTag m(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    r.expect(m, "compoundId", &LocalEventTag::setCompoundId, &LocalEventTag::compoundId, sample<QString>(0));
    r.expect(m, "eventId", &LocalEventTag::setEventId, &LocalEventTag::eventId, sample<QUuid>(1));
    r.expect(m, "tagId", &LocalEventTag::setTagId, &LocalEventTag::tagId, sample<QUuid>(2));
    r.expect(m, "userId", &LocalEventTag::setUserId, &LocalEventTag::userId, sample<QUuid>(3));
    r.expect(m, "createdAt", &LocalEventTag::setCreatedAt, &LocalEventTag::createdAt,
        std::optional<QDateTime>(sample<QDateTime>(4)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventCategory)
{
    AccessorRecorder r;
    LocalEventCategory m(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), std::nullopt);
    r.expect(m, "compoundId", &LocalEventCategory::setCompoundId, &LocalEventCategory::compoundId,
        sample<QString>(0));
    r.expect(m, "eventId", &LocalEventCategory::setEventId, &LocalEventCategory::eventId, sample<QUuid>(1));
    r.expect(m, "categoryId", &LocalEventCategory::setCategoryId, &LocalEventCategory::categoryId,
        sample<QUuid>(2));
    r.expect(m, "userId", &LocalEventCategory::setUserId, &LocalEventCategory::userId, sample<QUuid>(3));
    r.expect(m, "createdAt", &LocalEventCategory::setCreatedAt, &LocalEventCategory::createdAt,
        std::optional<QDateTime>(sample<QDateTime>(4)));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventShortcut)
{
    AccessorRecorder r;
    LocalEventShortcut m;
    r.expect(m, "localId", &LocalEventShortcut::setLocalId, &LocalEventShortcut::localId, sample<QUuid>(0));
    r.expect(m, "eventId", &LocalEventShortcut::setEventId, &LocalEventShortcut::eventId, sample<QUuid>(1));
    r.expect(m, "userId", &LocalEventShortcut::setUserId, &LocalEventShortcut::userId, sample<QUuid>(2));
    r.expect(m, "shortcutName", &LocalEventShortcut::setShortcutName, &LocalEventShortcut::shortcutName,
        sample<QString>(3));
    r.expect(m, "shortcutEnabled", &LocalEventShortcut::setShortcutEnabled,
        &LocalEventShortcut::shortcutEnabled, sample<bool>(4));
    r.expect(m, "createdAt", &LocalEventShortcut::setCreatedAt, &LocalEventShortcut::createdAt,
        sample<QDateTime>(5));
    r.expect(m, "updatedAt", &LocalEventShortcut::setUpdatedAt, &LocalEventShortcut::updatedAt,
        sample<QDateTime>(6));
    r.expect(m, "pending", &LocalEventShortcut::setPending, &LocalEventShortcut::pending, sample<bool>(7));
    r.expectAllKept(m);
}

TEST(TypedAccessorTest, LocalEventAttendee)
{
    AccessorRecorder r;
    LocalEventAttendee m(QUuid::createUuid(), QUuid::createUuid(), std::nullopt, QStringLiteral("n"),
        std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    r.expect(m, "localId", &LocalEventAttendee::setLocalId, &LocalEventAttendee::localId, sample<QUuid>(0));
    r.expect(m, "eventId", &LocalEventAttendee::setEventId, &LocalEventAttendee::eventId, sample<QUuid>(1));
    r.expect(m, "userId", &LocalEventAttendee::setUserId, &LocalEventAttendee::userId,
        std::optional<QUuid>(sample<QUuid>(2)));
    r.expect(m, "name", &LocalEventAttendee::setName, &LocalEventAttendee::name, sample<QString>(3));
    r.expect(m, "email", &LocalEventAttendee::setEmail, &LocalEventAttendee::email,
        std::optional<QString>(sample<QString>(4)));
    r.expect(m, "phone", &LocalEventAttendee::setPhone, &LocalEventAttendee::phone,
        std::optional<QString>(sample<QString>(5)));
    r.expect(m, "mailingAddress", &LocalEventAttendee::setMailingAddress, &LocalEventAttendee::mailingAddress,
        std::optional<QString>(sample<QString>(6)));
    r.expect(m, "note", &LocalEventAttendee::setNote, &LocalEventAttendee::note,
        std::optional<QString>(sample<QString>(7)));
    r.expect(m, "rsvpStatus", &LocalEventAttendee::setRsvpStatus, &LocalEventAttendee::rsvpStatus,
        sample<QString>(8));
    r.expect(m, "invitedAt", &LocalEventAttendee::setInvitedAt, &LocalEventAttendee::invitedAt,
        sample<QDateTime>(9));
    r.expect(m, "respondedAt", &LocalEventAttendee::setRespondedAt, &LocalEventAttendee::respondedAt,
        std::optional<QDateTime>(sample<QDateTime>(10)));
    r.expect(m, "createdAt", &LocalEventAttendee::setCreatedAt, &LocalEventAttendee::createdAt,
        sample<QDateTime>(11));
    r.expect(m, "updatedAt", &LocalEventAttendee::setUpdatedAt, &LocalEventAttendee::updatedAt,
        sample<QDateTime>(12));
    r.expect(m, "pending", &LocalEventAttendee::setPending, &LocalEventAttendee::pending, sample<bool>(13));
    r.expect(m, "serverId", &LocalEventAttendee::setServerId, &LocalEventAttendee::serverId,
        std::optional<QUuid>(sample<QUuid>(14)));
    r.expectAllKept(m);
}
} // namespace
