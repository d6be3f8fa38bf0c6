#include "DetailSections.h"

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
        { { "Header", "Overview", "view-list-details" },
            { "Description", "Description", "format-justify-left" }, { "Status", "Status", "checkmark" },
            { "Priority", "Priority", "flag" }, { "Difficulty", "Difficulty", "speedometer" },
            { "StartDate", "Start Date", "view-calendar" }, { "TargetDate", "Target Date", "view-calendar" },
            { "TimeOfDay", "Time of Day", "chronometer" },
            { "TargetDuration", "Target Duration", "chronometer" },
            { "Repeats", "Repeats", "media-playlist-repeat" },
            { "Notifications", "Notifications", "notifications" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Accountability", "Accountability", "system-users" },
            { "Steps", "Steps", "checkbox" }, { "Apps", "Apps", "applications-other" },
            { "Shortcuts", "Shortcuts", "system-run" } });
}

QList<SectionInfo> tasks()
{
    return switched(ItemKind::task,
        { { "Header", "Overview", "view-list-details" },
            { "Description", "Description", "format-justify-left" }, { "Status", "Status", "checkmark" },
            { "Priority", "Priority", "flag" }, { "Difficulty", "Difficulty", "speedometer" },
            { "StartDate", "Start Date", "view-calendar" }, { "TargetDate", "Target Date", "view-calendar" },
            { "TimeOfDay", "Time of Day", "chronometer" },
            { "TargetDuration", "Target Duration", "chronometer" },
            { "Repeats", "Repeats", "media-playlist-repeat" },
            { "Notifications", "Notifications", "notifications" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Accountability", "Contributors", "system-users" },
            { "Steps", "Steps", "checkbox" }, { "Apps", "Apps", "applications-other" },
            { "Shortcuts", "Shortcuts", "system-run" } });
}

QList<SectionInfo> habits()
{
    return switched(ItemKind::habit,
        { { "QuickLog", "Quick Log", "list-add" }, { "Progress", "Progress", "office-chart-line" },
            { "Description", "Description", "format-justify-left" }, { "Status", "Status", "checkmark" },
            { "Type", "Habit Type", "view-filter" }, { "Target", "Target", "crosshairs" },
            { "Duration", "Time to Complete", "chronometer" }, { "StartDate", "Start Date", "view-calendar" },
            { "TimeOfDay", "Time of Day", "chronometer" },
            { "IncrementPlan", "Gradual Change Plan", "go-up" }, { "Priority", "Priority", "flag" },
            { "Difficulty", "Difficulty", "speedometer" },
            { "Notifications", "Notifications", "notifications" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Accountability", "Accountability", "system-users" },
            { "Apps", "Apps", "applications-other" }, { "Shortcuts", "Shortcuts", "system-run" },
            { "History", "History", "view-history" } });
}

QList<SectionInfo> events()
{
    return switched(ItemKind::event,
        { { "Header", "Overview", "view-list-details" },
            { "Description", "Description", "format-justify-left" },
            { "Location", "Location", "mark-location" }, { "StartDate", "Start Date", "view-calendar" },
            { "TargetDate", "End Date", "view-calendar" }, { "Attendees", "Attendees", "system-users" },
            { "Contributors", "Contributors", "system-users" },
            { "Repeats", "Repeats", "media-playlist-repeat" },
            { "Notifications", "Notifications", "notifications" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Steps", "Steps", "checkbox" },
            { "Apps", "Apps", "applications-other" }, { "Shortcuts", "Shortcuts", "system-run" } });
}

QList<SectionInfo> appointments()
{
    return switched(ItemKind::appointment,
        { { "Header", "Overview", "view-list-details" },
            { "Description", "Description", "format-justify-left" },
            { "StartDate", "Starts", "view-calendar" }, { "TargetDate", "Ends", "view-calendar" },
            { "Location", "Location", "mark-location" }, { "Attendees", "Attendees", "system-users" },
            { "Contributors", "Contributors", "system-users" },
            { "Repeats", "Repeats", "media-playlist-repeat" },
            { "Notifications", "Notifications", "notifications" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Steps", "Steps", "checkbox" },
            { "Apps", "Apps", "applications-other" }, { "Shortcuts", "Shortcuts", "system-run" } });
}

QList<SectionInfo> odysseys()
{
    return switched(ItemKind::odyssey,
        { { "Schedule", "Schedule", "view-calendar-week" },
            { "Contributors", "Contributors", "system-users" },
            { "Description", "Description", "format-justify-left" }, { "Status", "Status", "checkmark" },
            { "Priority", "Priority", "flag" }, { "StartDate", "Start Date", "view-calendar" },
            { "DueDate", "Due Date", "view-calendar" } });
}

// The reminder's screen has no switches: every card always shows.
QList<SectionInfo> reminders()
{
    return listOf(ItemKind::reminder,
        { { "Description", "Description", "format-justify-left" },
            { "DateTime", "Date & Time", "view-calendar" }, { "Priority", "Priority", "flag" },
            { "Repeats", "Repeats", "media-playlist-repeat" },
            { "Notifications", "Notifications", "notifications" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Location", "Location", "mark-location" } },
        SectionKey::Switch::none);
}

// A participant's view of a shared goal: the goal's switches, the partners
// before the categories.
QList<SectionInfo> participantGoals()
{
    return listOf(ItemKind::goal, { { "Banner", "Your Personal View", "system-users" } },
               SectionKey::Switch::none)
        + switched(ItemKind::goal,
            { { "Header", "Overview", "view-list-details" },
                { "Description", "Description", "format-justify-left" },
                { "Status", "Your Status", "checkmark" }, { "Priority", "Your Priority", "flag" },
                { "Difficulty", "Your Difficulty", "speedometer" },
                { "StartDate", "Your Start Date", "view-calendar" },
                { "TargetDate", "Your Target Date", "view-calendar" },
                { "TimeOfDay", "Time of Day", "chronometer" },
                { "TargetDuration", "Target Duration", "chronometer" },
                { "Repeats", "Repeats", "media-playlist-repeat" },
                { "Notifications", "Your Reminder", "notifications" },
                { "Accountability", "Accountability", "system-users" },
                { "Categories", "Categories", "folder" }, { "Tags", "Tags", "tag" },
                { "Steps", "Steps", "checkbox" }, { "Apps", "Apps", "applications-other" },
                { "Shortcuts", "Shortcuts", "system-run" } });
}

// A participant's view of a shared habit: no switches, every card shows.
QList<SectionInfo> participantHabits()
{
    return listOf(ItemKind::habit,
        { { "Banner", "Participant View", "system-users" }, { "Status", "Status", "checkmark" },
            { "Description", "Description", "format-justify-left" }, { "Priority", "Your Priority", "flag" },
            { "Difficulty", "Your Difficulty Rating", "speedometer" },
            { "StartDate", "Your Start Date", "view-calendar" },
            { "Accountability", "Accountability", "system-users" }, { "Categories", "Categories", "folder" },
            { "Tags", "Tags", "tag" }, { "Apps", "Apps", "applications-other" } },
        SectionKey::Switch::none);
}

} // namespace

const QList<SectionInfo>& of(ItemKind kind, View view)
{
    static const QList<SectionInfo> lists[]
        = { goals(), tasks(), habits(), events(), appointments(), odysseys(), reminders() };
    static const QList<SectionInfo> goalsShared = participantGoals();
    static const QList<SectionInfo> habitsShared = participantHabits();
    if (view == View::participant && kind == ItemKind::goal)
        return goalsShared;
    if (view == View::participant && kind == ItemKind::habit)
        return habitsShared;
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
