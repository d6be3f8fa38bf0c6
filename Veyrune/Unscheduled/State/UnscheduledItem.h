#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/TimeOfDayType.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

class LocalAppointment;
class LocalAppointmentStep;
class LocalEvent;
class LocalEventStep;
class LocalGoal;
class LocalReminder;
class LocalStep;
class LocalTask;
class LocalTaskStep;

// A step together with the item it belongs to.
template <typename Parent, typename Step>
struct StepOf
{
    Parent* parent;
    Step* step;
};

// One thing the unscheduled items panel holds: a task, goal, reminder, event
// or appointment, or a step of one of the four. It reads the live models
// whenever asked and keeps no copies. Writes go to the item, or for a step
// to the step, while a change is always marked on the item itself (a step's
// parent), which is what the sync engine pushes.
class UnscheduledItem
{
public:
    enum class Kind {
        task,
        goal,
        reminder,
        event,
        appointment,
        goalStep,
        taskStep,
        eventStep,
        appointmentStep
    };

    using Value = std::variant<LocalTask*, LocalGoal*, LocalReminder*, LocalEvent*, LocalAppointment*,
        StepOf<LocalGoal, LocalStep>, StepOf<LocalTask, LocalTaskStep>, StepOf<LocalEvent, LocalEventStep>,
        StepOf<LocalAppointment, LocalAppointmentStep>>;

    explicit UnscheduledItem(Value value)
        : m_value(value)
    { }

    Kind kind() const { return Kind(m_value.index()); }
    const Value& value() const { return m_value; }
    bool isStep() const { return kind() >= Kind::goalStep; }

    // The model's id; a step's own.
    QUuid id() const;
    QString title() const;
    std::optional<QString> parentTitle() const;
    // What opening it selects: the item itself, or a step's parent.
    ItemKind ownerKind() const;
    QUuid ownerId() const;
    // A step's come from its parent.
    std::optional<qint64> priority() const;
    std::optional<qint64> difficulty() const;
    // Start, else target; for a step its due date, else its start.
    std::optional<QDateTime> sortDate() const;
    std::optional<qint64> durationValue() const;
    std::optional<QString> durationUnit() const;
    // Minutes, hours × 60 or days × 480 (the unit in any case); none for a
    // missing or non-positive value, another unit, or a product past 64 bits.
    std::optional<qint64> durationMinutes() const;
    std::optional<TimeOfDayType> timeOfDay() const;

    // "Task" … "Appointment Step": the label the type sort orders by.
    QString typeLabel() const;
    // The drag payload's kind: "task" … "appointmentStep".
    QString typeKey() const;
    // The kind whose calendar colour the row takes ("Goal" for a goal step).
    QString colorType() const;
    QString iconName() const;
    // Goals, tasks, events and appointments can be split into blocks; steps and reminders cannot.
    bool supportsBlocks() const;

    // On the item, or on the step; a reminder takes neither.
    void setTimeOfDay(std::optional<TimeOfDayType> value);
    void setDuration(qint64 value, const QString& unit);
    // Stamps the item (a step's parent) and hands it to the next push.
    void markChanged();

private:
    Value m_value;
};
