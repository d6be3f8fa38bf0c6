#pragma once

#include "GoalSortMode.h"
#include "SortKeys.h"
#include "Veyrune/Models/ItemKind.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <utility>
#include <variant>

class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalHabit;
class LocalOdyssey;
class LocalReminder;
class LocalStep;
class LocalTask;
class PersistentModel;

// One item of any kind in the mixed list of the "All" view, identified by the
// item's localId, with the keys by which that list orders every kind alike.
class CombinedItem
{
public:
    using Held = std::variant<LocalGoal*, LocalTask*, LocalHabit*, LocalEvent*, LocalAppointment*,
        LocalOdyssey*, LocalReminder*>;

    template <typename Item>
    CombinedItem(Item* item)
        : m_item(item)
    { }

    ItemKind kind() const;
    QUuid id() const;
    PersistentModel* object() const;
    const Held& held() const { return m_item; }
    // The held item when it is of that kind, else nullptr.
    template <typename Item>
    Item* as() const
    {
        const auto* item = std::get_if<Item*>(&m_item);
        return item ? *item : nullptr;
    }

    // The status text with the kind's default: "todo" for goals, tasks and
    // appointments, the habit's raw status, always "todo" for events,
    // "not_started" for odysseys.
    QString status() const;
    bool isDone() const;
    // The manual rank (largest when absent) and the change time in seconds.
    std::pair<qint64, double> manualSortKey() const;
    // The title, or "Untitled goal" … when it is empty; a step-based goal
    // orders under the title of the step due on its next due day.
    QString sortTitle() const;
    qint64 sortPriority() const;
    QDateTime sortDueDate(const QDateTime& now) const;
    qint64 sortDueDateRank() const;
    QDateTime updatedAt() const;
    // A change here not yet on the server.
    bool pending() const;

    // What the mixed list's order reads for `mode`.
    SortKeys sortKeys(GoalSortMode mode, const QDateTime& now) const;

    friend bool operator==(const CombinedItem& a, const CombinedItem& b) { return a.m_item == b.m_item; }

private:
    Held m_item;
};

// The open step a goal repeating step by step stands for: the first step of
// its collection that is not completed and is due on the day of its next due
// day. None for any other goal.
LocalStep* stepBasedCurrentStep(const LocalGoal& goal);
