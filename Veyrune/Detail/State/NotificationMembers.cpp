#include "NotificationMembers.h"

#include "DetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"
#include "Veyrune/Reminders/NotificationManager.h"
#include "Veyrune/Scheduling/NotificationFireDateCalculator.h"
#include "Veyrune/Sync/Domains/ReminderArming.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QLocale>

namespace {

// The item's time a reminder, event or appointment counts back from. An event
// or appointment counts from its start, its end only when it has none: "10
// minutes before" counted from its end would ring after it had begun.
enum class Anchor { targetDate, startElseTarget };

template <typename Record>
NotificationSetting settingOf(const Record& record)
{
    return { record.isEnabled(), record.timing(), record.hasAlarm(),
        CustomLead::clamped(
            record.customWeeks(), record.customDays(), record.customHours(), record.customMinutes()),
        record.fireAt() };
}

// One kind's record, found by the item's id and the signed-in user. The rule
// of which record the picker edits lives here once for every kind.
template <typename Record>
class RecordMember : public NotificationPickerMember
{
public:
    RecordMember(DetailState& state, QString parentField, QString noun, bool startsOn)
        : m_state(state)
        , m_parentField(std::move(parentField))
        , m_noun(std::move(noun))
        , m_startsOn(startsOn)
    { }

    std::optional<NotificationSetting> read() override
    {
        const Record* record = this->record();
        return record ? std::optional(settingOf(*record)) : std::nullopt;
    }

    bool ensureRecord() override
    {
        if (record())
            return true;
        const std::optional<QUuid> user = m_state.signedInUser();
        if (!user || !m_state.item())
            return false;
        const NotificationTiming timing = m_startsOn ? NotificationTiming::atTime : NotificationTiming::none;
        Record* made = nullptr;
        {
            // The default is no change of the person's: nothing to send, nor
            // to name before a sign-out, until they change it (or a reminder
            // of it is delivered). It holds what having no setting means on
            // every computer, and under the id every computer gives it, so
            // the first change anywhere sends the one row.
            UnrecordedChanges unrecorded(m_state.context());
            made = m_state.context().create<Record>(
                NotificationFieldSet::defaultSettingId(m_state.itemId(), *user), m_state.itemId(), *user,
                m_startsOn, timing, m_startsOn);
            made->setPending(false);
            // A record that starts on fires from the start.
            if (m_startsOn)
                m_state.writeOwn([&] { applyFireRule(*made); });
        }
        // Stored now rather than with the next save: a record that starts on is armed from its
        // stored row, and the change that asked for the record is written onto a stored one.
        if (!m_state.store())
            return false;
        if (m_startsOn)
            m_state.env().reminders.armReminder(m_state.kind(), made->localId());
        return made->isInserted();
    }

    void write(const NotificationSetting& setting) override
    {
        Record* record = this->record();
        if (!record)
            return;
        const bool saved = m_state.store([&] {
            record->setIsEnabled(setting.enabled);
            record->setTimingRawValue(Timing::rawValue(setting.timing));
            record->setHasAlarm(setting.alarm);
            record->setCustomWeeks(setting.lead.weeks);
            record->setCustomDays(setting.lead.days);
            record->setCustomHours(setting.lead.hours);
            record->setCustomMinutes(setting.lead.minutes);
            stamp(*record);
            applyFireRule(*record);
        });
        if (saved)
            m_state.env().reminders.armReminder(m_state.kind(), record->localId());
    }

    void refresh() override
    {
        Record* record = enabledRecord();
        if (!record)
            return;
        const std::optional<QDateTime> before = record->fireAt();
        m_state.writeOwn([&] { applyFireRule(*record); });
        // An event's reschedule would stamp its reminder row every time; one
        // whose fire time stays is left unstamped, so no device sends a row
        // the server already holds as it is, and no later edit made
        // elsewhere loses to an unchanged copy.
        if (record->fireAt() == before)
            return;
        stamp(*record);
        if (m_state.store())
            m_state.env().reminders.armReminder(m_state.kind(), record->localId());
    }

    bool watchesItemTimes() const override { return false; }
    QString sheetNoun() const override { return m_noun; }

protected:
    static void stamp(Record& record)
    {
        record.setUpdatedAt(Clock::now());
        record.setPending(true);
    }

    // Stores the fire date the kind's rule gives for the record as it stands.
    virtual void applyFireRule(Record& record) = 0;

    Record* record()
    {
        if (Record* enabled = enabledRecord())
            return enabled;
        return find(false);
    }

    Record* enabledRecord() { return find(true); }

    DetailState& m_state;

private:
    Record* find(bool enabledOnly)
    {
        const std::optional<QUuid> user = m_state.signedInUser();
        if (!user)
            return nullptr;
        Predicate mine = Predicate::equal(m_parentField, m_state.itemId())
            && Predicate::equal(QStringLiteral("userId"), *user);
        if (enabledOnly)
            mine = mine && Predicate::equal(QStringLiteral("isEnabled"), true);
        const auto rows = StoreRows::where<Record>(m_state.context(), mine);
        return rows.isEmpty() ? nullptr : rows.first();
    }

    QString m_parentField;
    QString m_noun;
    bool m_startsOn;
};

// Goal, habit and task: the fire-date calculator's rule (the earliest of the
// item's dates, less the lead time, that lies ahead), with the manager's status line.
template <typename Record>
class CalculatedMember : public RecordMember<Record>
{
public:
    using RecordMember<Record>::RecordMember;

    std::optional<QString> statusText() override
    {
        const Record* record = this->record();
        if (!record)
            return std::nullopt;
        return NotificationManager::statusText(
            record->isEnabled(), record->fireAt(), this->m_state.env().defaults);
    }
};

class GoalMember final : public CalculatedMember<LocalGoalNotification>
{
public:
    explicit GoalMember(DetailState& state)
        : CalculatedMember(state, QStringLiteral("goalId"), QStringLiteral("goal"), false)
    { }

private:
    void applyFireRule(LocalGoalNotification& record) override
    {
        // The screen's item: on a shared goal the participant's own dates
        // where set, the owner's otherwise. The reminder is the participant's
        // own, so it rings for the dates they keep, not for the owner's.
        const DetailItem* item = m_state.item();
        if (!item)
            return;
        const auto steps = StoreRows::where<LocalStep>(
            m_state.context(), Predicate::equal(QStringLiteral("goalId"), m_state.itemId()));
        record.setFireAt(NotificationFireDateCalculator::goalFireDate(item->times(), record, steps));
    }
};

class HabitMember final : public CalculatedMember<LocalHabitNotification>
{
public:
    explicit HabitMember(DetailState& state)
        : CalculatedMember(state, QStringLiteral("habitId"), QStringLiteral("habit"), false)
    { }

private:
    void applyFireRule(LocalHabitNotification& record) override
    {
        auto habit = m_state.context().fetchUnique<LocalHabit>(m_state.itemId());
        if (habit && *habit)
            record.setFireAt(NotificationFireDateCalculator::habitFireDate(**habit, record));
    }
};

class TaskMember final : public CalculatedMember<LocalTaskNotification>
{
public:
    explicit TaskMember(DetailState& state)
        : CalculatedMember(state, QStringLiteral("taskId"), QStringLiteral("task"), false)
    { }

    bool watchesItemTimes() const override { return true; }

private:
    void applyFireRule(LocalTaskNotification& record) override
    {
        auto task = m_state.context().fetchUnique<LocalTask>(m_state.itemId());
        if (!task || !*task)
            return;
        const auto steps = StoreRows::where<LocalTaskStep>(
            m_state.context(), Predicate::equal(QStringLiteral("taskId"), m_state.itemId()));
        record.setFireAt(NotificationFireDateCalculator::taskFireDate(**task, record, steps));
    }
};

// Reminder, event and appointment: the item's own time less the lead time
// (none counts as 0), kept when it lies in the past; "Will notify at" below.
template <typename Record>
class AnchoredMember final : public RecordMember<Record>
{
public:
    AnchoredMember(DetailState& state, QString parentField, QString noun, bool startsOn, Anchor anchor)
        : RecordMember<Record>(state, std::move(parentField), std::move(noun), startsOn)
        , m_anchor(anchor)
    { }

    std::optional<QString> statusText() override
    {
        const Record* record = this->record();
        if (!record || !record->fireAt())
            return std::nullopt;
        return QStringLiteral("Will notify at ")
            + NotificationManager::dateText(*record->fireAt(), this->m_state.env().defaults);
    }

    bool watchesItemTimes() const override { return true; }

private:
    void applyFireRule(Record& record) override
    {
        DetailItem* item = this->m_state.item();
        const std::optional<QDateTime> anchor = item ? anchorOf(item->times()) : std::nullopt;
        if (!record.isEnabled() || !anchor) {
            record.setFireAt(std::nullopt);
            return;
        }
        const qint64 lead = settingOf(record).leadSeconds().value_or(0);
        record.setFireAt(anchor->addSecs(-lead).toUTC());
    }

    std::optional<QDateTime> anchorOf(const ItemTimes& times) const
    {
        if (m_anchor == Anchor::startElseTarget && times.startDate)
            return times.startDate;
        return times.targetDate;
    }

    Anchor m_anchor;
};

using Member = std::unique_ptr<NotificationPickerMember>;

// The picker's member of each family, chosen by the family's type.
Member memberOf(ItemFamily<ItemKind::goal>, DetailState& state)
{
    return std::make_unique<GoalMember>(state);
}

Member memberOf(ItemFamily<ItemKind::habit>, DetailState& state)
{
    return std::make_unique<HabitMember>(state);
}

Member memberOf(ItemFamily<ItemKind::task>, DetailState& state)
{
    return std::make_unique<TaskMember>(state);
}

Member memberOf(ItemFamily<ItemKind::reminder>, DetailState& state)
{
    return std::make_unique<AnchoredMember<LocalReminderNotification>>(
        state, QStringLiteral("reminderId"), QStringLiteral("reminder"), true, Anchor::targetDate);
}

Member memberOf(ItemFamily<ItemKind::event>, DetailState& state)
{
    return std::make_unique<AnchoredMember<LocalEventNotification>>(
        state, QStringLiteral("eventId"), QStringLiteral("event"), false, Anchor::startElseTarget);
}

// The appointment's sheet speaks of an "event", as its screens do.
Member memberOf(ItemFamily<ItemKind::appointment>, DetailState& state)
{
    return std::make_unique<AnchoredMember<LocalAppointmentNotification>>(
        state, QStringLiteral("appointmentId"), QStringLiteral("event"), false, Anchor::startElseTarget);
}

// An odyssey keeps no reminder settings.
Member memberOf(ItemFamily<ItemKind::odyssey>, DetailState&)
{
    return nullptr;
}

} // namespace

std::optional<qint64> NotificationSetting::leadSeconds() const
{
    if (timing == NotificationTiming::custom)
        return lead.seconds();
    const auto fixed = Timing::fixedLeadTimeSeconds(timing);
    return fixed ? std::optional(qint64(*fixed)) : std::nullopt;
}

std::unique_ptr<NotificationPickerMember> NotificationMembers::forItem(DetailState& state)
{
    return visitFamily(state.kind(), [&](auto family) { return memberOf(family, state); });
}
