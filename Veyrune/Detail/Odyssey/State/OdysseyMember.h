#pragma once

#include "Veyrune/MainWindow/Lists/GoalSortMode.h"
#include "Veyrune/MainWindow/Lists/SortKeys.h"
#include "Veyrune/Models/ItemKind.h"

#include <QList>
#include <QUuid>

#include <variant>

class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalHabit;
class LocalTask;
class ModelContext;

// One member of an odyssey: a goal, task, event, appointment or habit whose
// own odysseyId names it. It holds the stored model, so every read is of the
// live object.
class OdysseyMember
{
public:
    using Held = std::variant<LocalGoal*, LocalTask*, LocalEvent*, LocalAppointment*, LocalHabit*>;

    explicit OdysseyMember(Held held)
        : m_held(held)
    { }

    const Held& held() const { return m_held; }
    ItemKind kind() const;
    QUuid id() const;
    QString title() const;

    // What the four orders read: the odyssey order and priority (none counts
    // as 0), the title, and the due date (a habit's start), undated last.
    SortKeys sortKeys() const;

    // Leaves the odyssey: no odyssey, no place in it, stamped and pending,
    // so every device's next pull sees it go.
    void release(const QDateTime& now);

    friend bool operator==(const OdysseyMember& a, const OdysseyMember& b) { return a.m_held == b.m_held; }

private:
    Held m_held;
};

namespace OdysseyMembers {

// The orders the item list offers, in menu order.
QList<GoalSortMode> modes();

// The odyssey's live members, kind by kind (goals, tasks, events,
// appointments, habits), each kind in the store's order: deleted items and
// cancelled appointments ("cancelled" exactly) are not members.
QList<OdysseyMember> gather(ModelContext& context, const QUuid& odysseyId);

// Sorted by `mode`; members no key separates keep their gathered order.
void sort(QList<OdysseyMember>& members, GoalSortMode mode);

} // namespace OdysseyMembers
