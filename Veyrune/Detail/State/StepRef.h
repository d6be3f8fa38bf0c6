#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"
#include "Veyrune/Platform/Persistence/ValueType.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

// One checklist step of any kind of item (goal, task, event, appointment),
// seen through the fields the steps section uses. A small copyable handle:
// it points at the stored step and reads and writes it through the store's
// observed accessors, so edits stamp and notify as the typed setters do.
class StepRef
{
public:
    template <typename Step>
    explicit StepRef(Step* step)
        : m_step(step)
        , m_fields(&fieldsOf<Step>())
    { }

    PersistentModel* model() const { return m_step; }

    QUuid id() const { return read<QUuid>(m_fields->localId); }
    QString title() const { return read<QString>(m_fields->title); }
    bool completed() const { return read<bool>(m_fields->completed); }
    // Ticks or unticks the step; where the kind records it (events,
    // appointments), a tick notes who and when, and an untick forgets them.
    void setCompleted(bool completed, const std::optional<QUuid>& by = std::nullopt,
        const std::optional<QString>& name = std::nullopt);
    // Ticks the step and nothing else: a tick from outside the screen knows
    // neither who ticked it nor whether someone did before, and must not wipe
    // a completer recorded elsewhere.
    void tick() { write(m_fields->completed, true); }
    // Who ticked it, where the kind records that.
    std::optional<QString> completedByName() const;
    std::optional<qint64> order() const { return read<std::optional<qint64>>(m_fields->order); }
    void setOrder(std::optional<qint64> order) { write(m_fields->order, order); }
    std::optional<qint64> priority() const { return read<std::optional<qint64>>(m_fields->priority); }
    void setPriority(std::optional<qint64> priority) { write(m_fields->priority, priority); }
    std::optional<QDateTime> dueDate() const { return read<std::optional<QDateTime>>(m_fields->dueDate); }
    void setDueDate(const std::optional<QDateTime>& date) { write(m_fields->dueDate, date); }
    std::optional<QString> timeOfDay() const { return read<std::optional<QString>>(m_fields->timeOfDay); }
    void setTimeOfDay(const std::optional<QString>& type) { write(m_fields->timeOfDay, type); }
    QDateTime updatedAt() const { return read<QDateTime>(m_fields->updatedAt); }
    bool pending() const { return read<bool>(m_fields->pending); }
    // The edit of a step made on a screen: changed now, waiting for upload.
    // The step itself is marked pending, not only its item: a push sends the
    // rows this device changed, and a step edited alone must be among them.
    void stamp();

    // Steps of events and appointments are deleted softly: the row stays,
    // marked with when and by whom, and can be restored.
    bool softDeletes() const { return m_fields->deletedAt >= 0; }
    std::optional<QDateTime> deletedAt() const;
    bool isDeleted() const { return deletedAt().has_value(); }
    std::optional<QString> deletedByName() const;
    void markDeleted(const std::optional<QUuid>& by, const std::optional<QString>& name);
    void restore();

    bool operator==(const StepRef& other) const { return m_step == other.m_step; }

private:
    struct Fields
    {
        int localId, title, completed, order, priority, dueDate, timeOfDay, updatedAt, pending;
        // -1 where the kind's steps are removed outright.
        int deletedAt = -1, deletedByUserId = -1, deletedByName = -1;
        int completedByUserId = -1, completedByName = -1, completedAt = -1;
    };

    template <typename Step>
    static const Fields& fieldsOf()
    {
        static const Fields fields = [] {
            Fields made { Step::LocalId, Step::Title, Step::Completed, Step::Order, Step::Priority,
                Step::DueDate, Step::TimeOfDay, Step::UpdatedAt, Step::Pending };
            if constexpr (requires { Step::DeletedAt; }) {
                made.deletedAt = Step::DeletedAt;
                made.deletedByUserId = Step::DeletedByUserId;
                made.deletedByName = Step::DeletedByName;
                made.completedByUserId = Step::CompletedByUserId;
                made.completedByName = Step::CompletedByName;
                made.completedAt = Step::CompletedAt;
            }
            return made;
        }();
        return fields;
    }

    template <typename T>
    T read(int index) const
    {
        return FromStoredVariant<T>::convert(m_step->value(index));
    }
    template <typename T>
    void write(int index, const T& value)
    {
        m_step->setValue(index, toStoredVariant(value));
    }

    PersistentModel* m_step;
    const Fields* m_fields;
};
