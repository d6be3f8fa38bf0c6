#include "MemberCard.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemRole.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"

#include <algorithm>
#include <utility>

namespace MemberCard {

namespace {

using Labels = std::initializer_list<std::pair<QLatin1String, QLatin1String>>;

QString labelled(const QString& stored, Labels labels)
{
    const QString lowered = stored.toLower();
    for (const auto& [raw, shown] : labels) {
        if (lowered == raw)
            return shown;
    }
    return capitalizedWords(stored);
}

QString dateText(const QDateTime& date, TimeStyle time)
{
    return DateText::format(date, DateStyle::medium, time, QLocale());
}

// The rows every kind shares the shape of: each only with a value.
class Rows
{
public:
    void text(const char* label, const std::optional<QString>& value)
    {
        if (value && !value->isEmpty())
            add(label, *value);
    }
    void number(const char* label, const std::optional<qint64>& value)
    {
        if (value)
            add(label, QString::number(*value));
    }
    void date(const char* label, const std::optional<QDateTime>& value, TimeStyle time)
    {
        if (value)
            add(label, dateText(*value, time));
    }
    void add(const char* label, const QString& value)
    {
        m_rows.append({ QString::fromLatin1(label), value });
    }

    QList<Row> take() { return std::move(m_rows); }

private:
    QList<Row> m_rows;
};

QString amountPer(qint64 value, const QString& unit, const QString& per)
{
    return QString::number(value) + u' ' + unit + QStringLiteral(" per ") + per;
}

QList<Person> people(const QList<PartnerLink>* partners, QString (*role)(const QString&))
{
    QList<Person> shown;
    if (!partners)
        return shown;
    for (const PartnerLink& partner : *partners)
        shown.append({ partner.displayName.value_or(partner.email.value_or(QStringLiteral("Unknown"))),
            role(partner.role) });
    return shown;
}

QList<Step> stepsOf(const LocalGoal& goal)
{
    QList<LocalStep*> steps = goal.steps();
    // Ties broken by the id, as the goal's own screen does.
    std::sort(steps.begin(), steps.end(), [](const LocalStep* a, const LocalStep* b) {
        return std::pair(a->order().value_or(0), a->localId())
            < std::pair(b->order().value_or(0), b->localId());
    });
    QList<Step> shown;
    for (const LocalStep* step : std::as_const(steps)) {
        const std::optional<QDateTime> due = step->dueDate();
        shown.append({ step->title(), step->completed(),
            due ? QStringLiteral("Due: ") + dateText(*due, TimeStyle::none) : QString() });
    }
    return shown;
}

Details goalDetails(const LocalGoal& goal, const QList<PartnerLink>* partners)
{
    Rows rows;
    rows.text("Description", goal.desc());
    if (goal.status())
        rows.add("Status", itemStatusLabel(goal.status()));
    rows.number("Priority", goal.priority());
    rows.number("Difficulty", goal.difficulty());
    rows.date("Start Date", goal.startDate(), TimeStyle::none);
    rows.date("Target Date", goal.targetDate(), TimeStyle::short_);
    const auto value = goal.targetDurationValue();
    const auto unit = goal.targetDurationUnit();
    const auto per = goal.targetDurationPer();
    if (value && unit && per)
        rows.add("Target Duration", amountPer(*value, *unit, *per));
    return { rows.take(), QStringLiteral("Partners:"), people(partners, partnerRoleLabel), stepsOf(goal) };
}

Details taskDetails(const LocalTask& task, const QList<PartnerLink>* partners)
{
    Rows rows;
    rows.text("Description", task.desc());
    if (task.status())
        rows.add("Status", itemStatusLabel(task.status()));
    rows.number("Priority", task.priority());
    rows.number("Difficulty", task.difficulty());
    rows.date("Start Date", task.startDate(), TimeStyle::short_);
    rows.date("Due Date", task.targetDate(), TimeStyle::short_);
    return { rows.take(), QStringLiteral("Contributors:"), people(partners, taskRoleLabel), {} };
}

template <typename Dated>
Details datedDetails(const Dated& item, const std::optional<QString>& lifecycle, const char* caption,
    const QList<PartnerLink>* partners)
{
    Rows rows;
    rows.text("Description", item.desc());
    rows.text("Status", datedStatusLabel(item.status(), lifecycle));
    rows.number("Priority", item.priority());
    rows.number("Difficulty", item.difficulty());
    rows.date("Starts", item.startDate(), TimeStyle::short_);
    rows.date("Ends", item.targetDate(), TimeStyle::short_);
    rows.text("Location", item.location());
    return { rows.take(), QString::fromLatin1(caption), people(partners, partnerRoleLabel), {} };
}

Details habitDetails(const LocalHabit& habit)
{
    Rows rows;
    rows.text("Description", habit.desc());
    rows.number("Priority", habit.priority());
    rows.number("Difficulty", habit.difficulty());
    rows.date("Start Date", habit.startDate(), TimeStyle::none);
    const auto value = habit.targetValue();
    const auto unit = habit.targetUnit();
    const auto per = habit.targetPer();
    if (value && unit && per)
        rows.add("Target", amountPer(*value, *unit, *per));
    const auto change = habit.incrementValue();
    const auto changeUnit = habit.incrementUnit();
    const auto changePer = habit.incrementPer();
    if (habit.incrementEnabled() && change && changeUnit && changePer) {
        const QString verb
            = habit.habitTypeRaw() == u"negative" ? QStringLiteral("Decrease") : QStringLiteral("Increase");
        rows.add("Gradual Change",
            verb + QStringLiteral(" by ") + QString::number(*change)
                + (*changeUnit == u"percent" ? QStringLiteral("%") : QString()) + QStringLiteral(" per ")
                + *changePer);
    }
    return { rows.take(), {}, {}, {} };
}

} // namespace

QString shownTitle(const OdysseyMember& member)
{
    const QString title = member.title();
    if (!title.isEmpty())
        return title;
    return QStringLiteral("Untitled ") + ItemKinds::title(member.kind()).toLower();
}

QString editText(ItemKind kind)
{
    return QStringLiteral("Edit ") + ItemKinds::title(kind);
}

bool hasFiles(ItemKind kind)
{
    return visitDetailRules(kind, [](auto rules) { return rules.hasFiles; });
}

bool loadsPartners(ItemKind kind)
{
    return visitDetailRules(kind, [](auto rules) { return rules.memberShowsPartners; });
}

QString itemStatusLabel(const std::optional<QString>& status)
{
    if (!status)
        return {};
    return labelled(*status,
        { { QLatin1String("todo"), QLatin1String("Not Started") },
            { QLatin1String("not_started"), QLatin1String("Not Started") },
            { QLatin1String("in_progress"), QLatin1String("In Progress") },
            { QLatin1String("completed"), QLatin1String("Completed") },
            { QLatin1String("done"), QLatin1String("Completed") } });
}

QString datedStatusLabel(const std::optional<QString>& status, const std::optional<QString>& lifecycle)
{
    if (lifecycle) {
        const QString lowered = lifecycle->toLower();
        if (lowered == u"cancelled")
            return QStringLiteral("Cancelled");
        if (lowered == u"rescheduled")
            return QStringLiteral("Rescheduled");
        if (lowered == u"reschedule_needed")
            return QStringLiteral("Needs to be Rescheduled");
    }
    if (!status)
        return {};
    return labelled(*status,
        { { QLatin1String("todo"), QLatin1String("Upcoming") },
            { QLatin1String("not_started"), QLatin1String("Upcoming") },
            { QLatin1String("in_progress"), QLatin1String("In Progress") },
            { QLatin1String("completed"), QLatin1String("Finished") },
            { QLatin1String("done"), QLatin1String("Finished") } });
}

QString partnerRoleLabel(const QString& role)
{
    return PartnerLink { .role = role }.goalRoleTitle();
}

QString taskRoleLabel(const QString& role)
{
    // The card names an "editor" as stored, where the task's own list calls it a contributor.
    if (ItemRoles::fromAnyCase(role) == ItemRole::editor)
        return capitalizedWords(role);
    return PartnerLink { .role = role }.roleTitle();
}

Details details(const OdysseyMember& member, const QList<PartnerLink>* partners)
{
    struct Visit
    {
        const QList<PartnerLink>* partners;
        Details operator()(const LocalGoal* goal) const { return goalDetails(*goal, partners); }
        Details operator()(const LocalTask* task) const { return taskDetails(*task, partners); }
        Details operator()(const LocalEvent* event) const
        {
            return datedDetails(*event, std::nullopt, "Participants:", partners);
        }
        Details operator()(const LocalAppointment* appointment) const
        {
            return datedDetails(*appointment, appointment->lifecycleStatus(), "Attendees:", partners);
        }
        Details operator()(const LocalHabit* habit) const { return habitDetails(*habit); }
    };
    return std::visit(Visit { partners }, member.held());
}

} // namespace MemberCard
