#include "DetailSections.h"

#include <QHash>

namespace DetailSections {

namespace {

struct Row
{
    const char* name;
    const char* title;
    const char* icon;
};

QList<SectionInfo> listOf(ItemKind kind, std::initializer_list<Row> rows, SectionKey::Switch switched)
{
    QList<SectionInfo> list;
    for (const Row& row : rows)
        list.append({ SectionKey(kind, QString::fromLatin1(row.name), switched), QString::fromUtf8(row.title),
            QString::fromLatin1(row.icon) });
    return list;
}

QList<SectionInfo> switched(ItemKind kind, std::initializer_list<Row> rows)
{
    return listOf(kind, rows, SectionKey::Switch::setting);
}

QList<SectionInfo> goals()
{
    return switched(ItemKind::goal,
        { { "Header", "Overview", "list.bullet" }, { "Description", "Description", "text.alignleft" },
            { "Status", "Status", "checkmark.circle" }, { "Priority", "Priority", "flag.fill" },
            { "Difficulty", "Difficulty", "gauge.high" }, { "StartDate", "Start Date", "calendar" },
            { "TargetDate", "Target Date", "calendar" }, { "TimeOfDay", "Time of Day", "clock" },
            { "TargetDuration", "Target Duration", "timer" }, { "Repeats", "Repeats", "repeat" },
            { "Notifications", "Notifications", "bell.fill" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Accountability", "Accountability", "person.2" },
            { "Steps", "Steps", "checklist" }, { "Apps", "Apps", "app.badge" },
            { "Shortcuts", "Shortcuts", "command" } });
}

QList<SectionInfo> tasks()
{
    return switched(ItemKind::task,
        { { "Header", "Overview", "list.bullet" }, { "Description", "Description", "text.alignleft" },
            { "Status", "Status", "checkmark.circle" }, { "Priority", "Priority", "flag.fill" },
            { "Difficulty", "Difficulty", "gauge.high" }, { "StartDate", "Start Date", "calendar" },
            { "TargetDate", "Due Date", "calendar" }, { "TimeOfDay", "Time of Day", "clock" },
            { "TargetDuration", "Target Duration", "timer" }, { "Repeats", "Repeats", "repeat" },
            { "Notifications", "Notifications", "bell.fill" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Accountability", "Contributors", "person.2" },
            { "Steps", "Steps", "checklist" }, { "Apps", "Apps", "app.badge" },
            { "Shortcuts", "Shortcuts", "command" } });
}

QList<SectionInfo> habits()
{
    return switched(ItemKind::habit,
        { { "QuickLog", "Quick Log", "checkmark.circle.fill" },
            { "Progress", "Progress", "chart.line.uptrend.xyaxis" },
            { "Description", "Description", "text.alignleft" }, { "Status", "Status", "circle.hexagongrid" },
            { "Type", "Habit Type", "arrow.triangle.2.circlepath" }, { "Target", "Target", "target" },
            { "Duration", "Time to Complete", "clock" }, { "StartDate", "Start Date", "calendar" },
            { "TimeOfDay", "Time of Day", "clock" },
            { "IncrementPlan", "Gradual Change Plan", "chart.line.uptrend.xyaxis.circle" },
            { "Priority", "Priority", "flag.fill" }, { "Difficulty", "Difficulty", "gauge.high" },
            { "Notifications", "Notifications", "bell.fill" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Accountability", "Accountability", "person.2" },
            { "Apps", "Apps", "app.badge" }, { "Shortcuts", "Shortcuts", "command" },
            { "History", "History", "clock.fill" } });
}

QList<SectionInfo> events()
{
    return switched(ItemKind::event,
        { { "Header", "Overview", "list.bullet" }, { "Description", "Description", "text.alignleft" },
            { "Location", "Location", "location" }, { "StartDate", "Start Date", "calendar" },
            { "TargetDate", "End Date", "calendar" }, { "Attendees", "Attendees", "person.2" },
            { "Contributors", "Contributors", "person.2" }, { "Repeats", "Repeats", "repeat" },
            { "Notifications", "Notifications", "bell.fill" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Steps", "Steps", "checklist" }, { "Apps", "Apps", "app.badge" },
            { "Shortcuts", "Shortcuts", "command" } });
}

QList<SectionInfo> appointments()
{
    return switched(ItemKind::appointment,
        { { "Header", "Overview", "list.bullet" }, { "Description", "Description", "text.alignleft" },
            { "StartDate", "Starts", "calendar" }, { "TargetDate", "Ends", "calendar" },
            { "Location", "Location", "location" }, { "Attendees", "Attendees", "person.2" },
            { "Contributors", "Contributors", "person.2" }, { "Repeats", "Repeats", "repeat" },
            { "Notifications", "Notifications", "bell.fill" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Steps", "Steps", "checklist" }, { "Apps", "Apps", "app.badge" },
            { "Shortcuts", "Shortcuts", "command" } });
}

QList<SectionInfo> odysseys()
{
    return switched(ItemKind::odyssey,
        { { "Schedule", "Schedule", "veyrune.circle.fill" }, { "Contributors", "Contributors", "person.2" },
            { "Description", "Description", "text.alignleft" }, { "Status", "Status", "checkmark.circle" },
            { "Priority", "Priority", "flag.fill" }, { "StartDate", "Start Date", "calendar" },
            { "DueDate", "Due Date", "calendar" } });
}

// The reminder's screen has no switches: every card always shows.
QList<SectionInfo> reminders()
{
    return listOf(ItemKind::reminder,
        { { "Description", "Description", "doc.text" }, { "DateTime", "Date & Time", "calendar" },
            { "Priority", "Priority", "flag.fill" }, { "Repeats", "Repeats", "repeat" },
            { "Notifications", "Notifications", "bell.fill" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Location", "Location", "location" } },
        SectionKey::Switch::none);
}

// A participant's view of a shared goal: the goal's switches, the partners
// before the categories.
QList<SectionInfo> participantGoals()
{
    return listOf(ItemKind::goal, { { "Banner", "Your Personal View", "person.2.fill" } },
               SectionKey::Switch::none)
        + switched(ItemKind::goal,
            { { "Header", "Overview", "list.bullet" }, { "Description", "Description", "text.alignleft" },
                { "Status", "Status", "checkmark.circle" }, { "Priority", "Your Priority", "flag.fill" },
                { "Difficulty", "Your Difficulty Rating", "gauge.high" },
                { "StartDate", "Start Date", "calendar" }, { "TargetDate", "Target Date", "calendar" },
                { "TimeOfDay", "Time of Day", "clock" }, { "TargetDuration", "Target Duration", "timer" },
                { "Repeats", "Repeats", "repeat" }, { "Notifications", "Notifications", "bell.fill" },
                { "Accountability", "Accountability", "person.2" },
                { "Categories", "Categories", "folder.fill" }, { "Tags", "Tags", "tag.fill" },
                { "Steps", "Steps", "checklist" }, { "Apps", "Apps", "app.badge" },
                { "Shortcuts", "Shortcuts", "command" } });
}

// A participant's view of a shared habit: no switches, every card shows.
// Status and description, and the two levels and the start date, stand as
// cards of their own rather than as two grouped cards: each is the shared
// section of its field, with its header, its editing and its binding to the
// store, as on the participant's goal screen, where one card holding several
// fields would need a second kind of section for this screen alone.
QList<SectionInfo> participantHabits()
{
    return listOf(ItemKind::habit,
        { { "Banner", "Participant View", "person.badge.clock" }, { "Status", "Status", "flag.checkered" },
            { "Description", "Description", "text.alignleft" }, { "Priority", "Your Priority", "flag.fill" },
            { "Difficulty", "Your Difficulty Rating", "gauge.high" },
            { "StartDate", "Your Start Date", "calendar.badge.clock" },
            { "Accountability", "Accountability", "person.2.fill" },
            { "Categories", "Categories", "folder.fill" }, { "Tags", "Tags", "tag.fill" },
            { "Apps", "Apps", "app.badge" } },
        SectionKey::Switch::none);
}

} // namespace

const QStringList& firstCards()
{
    // An event's and an appointment's place and people stand among their dates.
    static const QStringList names { Name::description, Name::status, Name::priority, Name::difficulty,
        Name::startDate, Name::targetDate, Name::location, Name::timeOfDay, Name::targetDuration,
        Name::attendees, Name::contributors, Name::repeats, Name::notifications };
    return names;
}

const QList<SectionInfo>& of(ItemKind kind, View view)
{
    static const QList<SectionInfo> lists[]
        = { goals(), tasks(), habits(), events(), appointments(), odysseys(), reminders() };
    // Only a goal's and a habit's participants see a view of their own;
    // the others see the owner's cards.
    static const QHash<ItemKind, QList<SectionInfo>> participantLists {
        { ItemKind::goal, participantGoals() }, { ItemKind::habit, participantHabits() }
    };
    if (view == View::participant) {
        if (const auto shared = participantLists.constFind(kind); shared != participantLists.cend())
            return *shared;
    }
    return lists[int(kind)];
}

std::optional<SectionInfo> find(ItemKind kind, QStringView name, View view)
{
    for (const SectionInfo& info : of(kind, view)) {
        if (info.key.name() == name)
            return info;
    }
    return std::nullopt;
}

SectionKey key(ItemKind kind, const QString& name, View view)
{
    const auto info = find(kind, name, view);
    return info ? info.value().key : SectionKey(kind, name);
}

} // namespace DetailSections
