#pragma once

#include "FieldEntry.h"
#include "NotificationTiming.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"

#include <limits>

// One user's reminder setting for one item. Goal, task, event and appointment
// notifications store one list with the item's id in second place.
namespace NotificationFieldSet {

// The 18 entries; `parentId` is "goalId", "taskId", "eventId" or "appointmentId".
PropertyList notificationEntries(const QString& parentId);

// Entries added after the first layout, at the end of both notification
// lists, so a store made before takes them as new columns: the fire date
// the account's reminder was last delivered for.
PropertyList laterEntries();

// The id of the setting that starts as the default for one user's item
// (made as a screen opens, or as a reminder without one is delivered): the
// same on every computer, so two computers that each made it make one row.
QUuid defaultSettingId(const QUuid& itemId, const QUuid& userId);

// minutes × 60 + hours × 3600 + days × 86400 + weeks × 604800, each product in
// 64-bit integers and the sum in doubles, in that order.
double customLeadTimeSeconds(qint64 minutes, qint64 hours, qint64 days, qint64 weeks);

} // namespace NotificationFieldSet

struct NotificationPositions
{
    enum Property {
        LocalId,
        ParentId,
        UserId,
        IsEnabled,
        TimingRawValue,
        CustomMinutes,
        CustomHours,
        CustomDays,
        CustomWeeks,
        HasAlarm,
        TriggerRescheduleOnDismiss,
        RescheduleNotificationSent,
        LastRescheduledAt,
        FireAt,
        CreatedAt,
        UpdatedAt,
        Pending,
        DeliveredFireAt
    };
};

template <typename Derived, typename P = NotificationPositions>
class NotificationFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QUuid localId() const { return this->template get<QUuid>(P::LocalId); }
    void setLocalId(const QUuid& v) { this->set(P::LocalId, v); }
    QUuid userId() const { return this->template get<QUuid>(P::UserId); }
    void setUserId(const QUuid& v) { this->set(P::UserId, v); }
    bool isEnabled() const { return this->template get<bool>(P::IsEnabled); }
    void setIsEnabled(bool v) { this->set(P::IsEnabled, v); }
    QString timingRawValue() const { return this->template get<QString>(P::TimingRawValue); }
    void setTimingRawValue(const QString& v) { this->set(P::TimingRawValue, v); }
    qint64 customMinutes() const { return this->template get<qint64>(P::CustomMinutes); }
    void setCustomMinutes(qint64 v) { this->set(P::CustomMinutes, v); }
    qint64 customHours() const { return this->template get<qint64>(P::CustomHours); }
    void setCustomHours(qint64 v) { this->set(P::CustomHours, v); }
    qint64 customDays() const { return this->template get<qint64>(P::CustomDays); }
    void setCustomDays(qint64 v) { this->set(P::CustomDays, v); }
    qint64 customWeeks() const { return this->template get<qint64>(P::CustomWeeks); }
    void setCustomWeeks(qint64 v) { this->set(P::CustomWeeks, v); }
    bool hasAlarm() const { return this->template get<bool>(P::HasAlarm); }
    void setHasAlarm(bool v) { this->set(P::HasAlarm, v); }
    bool triggerRescheduleOnDismiss() const
    {
        return this->template get<bool>(P::TriggerRescheduleOnDismiss);
    }
    void setTriggerRescheduleOnDismiss(bool v) { this->set(P::TriggerRescheduleOnDismiss, v); }
    bool rescheduleNotificationSent() const
    {
        return this->template get<bool>(P::RescheduleNotificationSent);
    }
    void setRescheduleNotificationSent(bool v) { this->set(P::RescheduleNotificationSent, v); }
    std::optional<QDateTime> lastRescheduledAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::LastRescheduledAt);
    }
    void setLastRescheduledAt(const std::optional<QDateTime>& v) { this->set(P::LastRescheduledAt, v); }
    std::optional<QDateTime> fireAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::FireAt);
    }
    void setFireAt(const std::optional<QDateTime>& v) { this->set(P::FireAt, v); }
    QDateTime createdAt() const { return this->template get<QDateTime>(P::CreatedAt); }
    void setCreatedAt(const QDateTime& v) { this->set(P::CreatedAt, v); }
    QDateTime updatedAt() const { return this->template get<QDateTime>(P::UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { this->set(P::UpdatedAt, v); }
    bool pending() const { return this->template get<bool>(P::Pending); }
    void setPending(bool v) { this->set(P::Pending, v); }
    // The fire date some computer of the account delivered the reminder for.
    std::optional<QDateTime> deliveredFireAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::DeliveredFireAt);
    }
    void setDeliveredFireAt(const std::optional<QDateTime>& v) { this->set(P::DeliveredFireAt, v); }

    // True when the reminder was delivered for the fire date it has now.
    bool deliveredForItsTime() const
    {
        const std::optional<QDateTime> fire = fireAt();
        return fire && deliveredFireAt() == fire;
    }

    // The reminder was delivered here for `fire`: the mark goes to the
    // account's other computers with the next push. It is no edit of the
    // person's, so the edit time stays and an edit made elsewhere still wins
    // the row (the server keeps the later mark whichever row wins).
    void markDelivered(const QDateTime& fire)
    {
        keepLaterDelivery(fire);
        setPending(true);
    }

    // A delivery another computer reported: the later of the two is kept,
    // whichever edit of the row won.
    void keepLaterDelivery(const std::optional<QDateTime>& other)
    {
        const std::optional<QDateTime> own = deliveredFireAt();
        if (other && (!own || *other > *own))
            setDeliveredFireAt(other);
    }

    // The stored timing; text that is no raw string reads as `none`, or as the
    // positions' own `unmatchedTiming` where a model declares one.
    NotificationTiming timing() const
    {
        return Timing::fromRawValue(timingRawValue()).value_or(unmatchedTiming());
    }

    // The user's choice of timing: the raw string, then the change stamps. The
    // custom parts stay stored, so choosing `custom` again brings them back.
    void setTiming(NotificationTiming timing)
    {
        setTimingRawValue(Timing::rawValue(timing));
        setUpdatedAt(Clock::now());
        setPending(true);
    }

    double customLeadTimeSeconds() const
    {
        return NotificationFieldSet::customLeadTimeSeconds(
            customMinutes(), customHours(), customDays(), customWeeks());
    }

    // Seconds before the item's time at which the reminder fires; none when no
    // reminder time follows from the record.
    std::optional<double> leadTimeSeconds() const
    {
        const NotificationTiming timing = this->timing();
        if (timing != NotificationTiming::custom)
            return Timing::fixedLeadTimeSeconds(timing);
        const double custom = customLeadTimeSeconds();
        return custom > 0 ? std::optional<double>(custom) : std::nullopt;
    }

    std::optional<double> leadTime() const { return leadTimeSeconds(); }

    // The lead time in whole minutes, from the same rule; 0 when there is none.
    // A stored count past any real lead time stays at the largest number instead of wrapping.
    qint64 leadTimeMinutes() const
    {
        const double minutes = leadTimeSeconds().value_or(0) / 60;
        return minutes < 9.2e18 ? qint64(minutes) : std::numeric_limits<qint64>::max();
    }
    double customLeadTime() const { return customLeadTimeSeconds(); }

protected:
    NotificationFields() = default;

    static constexpr NotificationTiming unmatchedTiming()
    {
        if constexpr (requires { P::unmatchedTiming; })
            return P::unmatchedTiming;
        else
            return NotificationTiming::none;
    }

    void initialise(const QUuid& localId, const QUuid& parentId, const QUuid& userId, bool isEnabled,
        NotificationTiming timing, bool hasAlarm)
    {
        setLocalId(localId);
        this->set(P::ParentId, parentId);
        setUserId(userId);
        setIsEnabled(isEnabled);
        setTimingRawValue(Timing::rawValue(timing));
        setHasAlarm(hasAlarm);
        setCreatedAt(Clock::now());
        setUpdatedAt(Clock::now());
        setPending(true);
    }
};
