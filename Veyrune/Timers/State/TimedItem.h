#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Desktop/WindowLayout.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

class LocalGoal;
class LocalHabit;
class LocalTask;

// An application linked to a timed item, as the start hooks launch it.
struct LinkedApp
{
    QUuid id;
    QString name;
    QString path; // a desktop entry
    std::optional<QString> bundleIdentifier;
    // Where its window goes once it has opened.
    WindowLayout layout;

    // An app reference of any kind of item, as it is launched.
    template <typename Ref>
    static LinkedApp of(const Ref& ref)
    {
        return { ref.localId(), ref.appName(), ref.appPath(), ref.bundleIdentifier(), WindowLayout::of(ref) };
    }

    bool operator==(const LinkedApp&) const = default;
};

// What the timer needs of the goal, task or habit it times, taken once when it
// starts: the three kinds differ only in which fields hold these values.
struct TimedItem
{
    // A goal, task or habit: the kinds whose families name a timer session.
    ItemKind kind = ItemKind::goal;
    QUuid id;
    QString title;
    // The unit of the item's target; "minutes" or "hours" make the start hooks run.
    std::optional<QString> targetUnit;
    QList<LinkedApp> apps;
    bool shortcutEnabled = false;
    std::optional<QString> shortcutName;
    // Whose item it is; none for an item made on this device.
    std::optional<QUuid> ownerId;

    static TimedItem of(const LocalGoal& goal);
    static TimedItem of(const LocalTask& task);
    static TimedItem of(const LocalHabit& habit);

    bool hasTimeBasedTarget() const;
    // Made by, or belonging to, `userId` rather than shared by someone else.
    bool belongsTo(const QUuid& userId) const { return !ownerId || *ownerId == userId; }
};

// What a timer session of the `kind` item `id` holds in its `column` (a
// family's timerColumn): the item's id in its kind's own column, none in the
// others'.
std::optional<QUuid> timedIdIn(QStringView column, ItemKind kind, const QUuid& id);
