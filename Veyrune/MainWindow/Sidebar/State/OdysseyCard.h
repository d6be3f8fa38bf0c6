#pragma once

#include "CardContent.h"

#include <QDateTime>
#include <QList>

#include <optional>
#include <variant>

class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalHabit;
class LocalOdyssey;
class LocalTask;

// The items that may belong to odysseys, as the rows' queries hold them (not
// deleted, store order).
struct OdysseyMembers
{
    QList<LocalGoal*> goals;
    QList<LocalTask*> tasks;
    QList<LocalEvent*> events;
    QList<LocalAppointment*> appointments;
    QList<LocalHabit*> habits;
};

// One member of an odyssey with what its card shows of it.
class OdysseyItem
{
public:
    using Held = std::variant<LocalGoal*, LocalTask*, LocalEvent*, LocalAppointment*, LocalHabit*>;

    template <typename Item>
    explicit OdysseyItem(Item* item)
        : m_item(item)
    { }

    const Held& held() const { return m_item; }
    // The title, or "Untitled goal" … when it is empty.
    QString title() const;
    // The target date (a habit: its start date); the distant future when none.
    QDateTime date() const;
    // 5 when the member has none.
    qint64 priority() const;
    // None for habits and members without one.
    std::optional<qint64> difficulty() const;
    qsizetype stepCount() const;
    qsizetype completedStepCount() const;

private:
    Held m_item;
};

// The odyssey's card, built around its next item: the member with the
// earliest date. Without a dated member it shows the odyssey itself.
namespace OdysseyCard {

// Goals, tasks, events and appointments with a target date, then habits with
// a start date; the earliest wins, the first collected among equals.
std::optional<OdysseyItem> nextItem(const LocalOdyssey& odyssey, const OdysseyMembers& members);
// "Not Started", "In Progress", "Completed", or the status with capitalised words in gray.
CardContent::Badge statusBadge(const std::optional<QString>& status);
// 9–10 purple, 7–8 blue, 4–6 cyan, anything else mint.
QColor difficultyColor(qint64 difficulty);

CardContent content(const LocalOdyssey& odyssey, const OdysseyMembers& members, const QDateTime& now);

} // namespace OdysseyCard
