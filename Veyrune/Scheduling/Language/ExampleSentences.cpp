#include "ExampleSentences.h"

#include <iterator>

namespace {

struct ExampleRow
{
    const char16_t* text;
    const char16_t* category;
    const char16_t* entityType;
    const char16_t* useCase;
};

// The years in these sentences are fixed text, never computed.
constexpr ExampleRow exampleRows[] = {
    { u"Morning workout for 30 minutes every weekday, priority 8", u"Fitness", u"Goal", u"Fitness & Health" },
    { u"Run 5k by end of month, difficulty 7", u"Fitness", u"Goal", u"Fitness & Health" },
    { u"Lose 10 pounds in 8 weeks, high priority", u"Health", u"Goal", u"Fitness & Health" },
    { u"Gym workout at 7AM and 5PM every weekday", u"Fitness", u"Goal", u"Fitness & Health" },
    { u"Learn Spanish 45 minutes daily starting tomorrow", u"Learning", u"Goal", u"Learning & Development" },
    { u"Read 20 pages per day, split into 2 sessions", u"Learning", u"Goal", u"Learning & Development" },
    { u"Study for exam at 9AM, 1PM, and 4PM", u"Learning", u"Goal", u"Learning & Development" },
    { u"Practice piano split into 2 sessions at 10AM and 3PM", u"Learning", u"Goal",
        u"Learning & Development" },
    { u"Complete online course by Friday, priority 9", u"Learning", u"Goal", u"Learning & Development" },
    { u"Practice guitar 1 hour every other day in the evening", u"Hobbies", u"Goal",
        u"Learning & Development" },
    { u"Finish project report by Friday at 5pm, high priority", u"Work", u"Goal", u"Work & Career" },
    { u"Complete design mockups by next Monday, difficulty 6", u"Creative", u"Goal", u"Work & Career" },
    { u"Write blog post every Saturday afternoon for 2 hours", u"Creative", u"Goal", u"Work & Career" },
    { u"Work on presentation at 2PM and 4PM", u"Work", u"Goal", u"Work & Career" },
    { u"Code review sessions at 10:00, 2:00, and 5:00", u"Work", u"Goal", u"Work & Career" },
    { u"goal: Work on presentation every day at 3PM", u"Work", u"Goal", u"Work & Career" },
    { u"goal: Read 30 minutes daily in the evening", u"Learning", u"Goal", u"Learning & Development" },
    { u"Review quarterly goals on the 1st of every month", u"Planning", u"Goal", u"Work & Career" },
    { u"Deep clean house on the last day of the month", u"Home", u"Goal", u"Personal Care" },
    { u"Check in with mentor on the 15th of each month", u"Learning", u"Goal", u"Learning & Development" },
    { u"Call dentist tomorrow at 2pm", u"Health", u"Task", u"Quick Actions" },
    { u"Buy groceries by end of day", u"Errands", u"Task", u"Quick Actions" },
    { u"Send email to client by 3pm today, urgent", u"Work", u"Task", u"Quick Actions" },
    { u"Water plants every 3 days in the morning", u"Home", u"Task", u"Recurring Chores" },
    { u"Take out trash every Tuesday evening", u"Home", u"Task", u"Recurring Chores" },
    { u"Review weekly goals every Sunday evening", u"Planning", u"Task", u"Recurring Chores" },
    { u"Submit tax documents by March 31st, priority 10", u"Finance", u"Task", u"Work Tasks" },
    { u"Update project status by tomorrow afternoon", u"Work", u"Task", u"Work Tasks" },
    { u"Review documents at 11AM and 3PM tomorrow", u"Work", u"Task", u"Work Tasks" },
    { u"Team check-ins split into 3 blocks at 9AM, 12PM, and 4PM", u"Work", u"Task", u"Work Tasks" },
    { u"task: Work on labels split into 2 sessions at 2PM and 3PM", u"Work", u"Task", u"Work Tasks" },
    { u"task: Organize files by Friday afternoon", u"Work", u"Task", u"Work Tasks" },
    { u"Pay rent on the 1st of every month", u"Finance", u"Task", u"Monthly Tasks" },
    { u"Review finances on the 1st and 15th of each month", u"Finance", u"Task", u"Monthly Tasks" },
    { u"Submit timesheet on the last day of the month", u"Work", u"Task", u"Monthly Tasks" },
    { u"Pay bills every month on the 5th", u"Finance", u"Task", u"Monthly Tasks" },
    { u"File 2026 taxes by April 15th 2026", u"Finance", u"Task", u"Annual Tasks" },
    { u"Buy Christmas gifts by December 20th", u"Errands", u"Task", u"Holidays" },
    { u"Send Thanksgiving cards by November 20th", u"Personal", u"Task", u"Holidays" },
    { u"Renew vehicle registration in 2027", u"Errands", u"Task", u"Annual Tasks" },
    { u"Team standup every Tuesday at 2pm in conference room", u"Meetings", u"Event", u"Meetings" },
    { u"Client meeting Friday at 10am for 1 hour", u"Meetings", u"Event", u"Meetings" },
    { u"Weekly review every Monday morning at 9am", u"Meetings", u"Event", u"Meetings" },
    { u"Dinner with friends Friday at 7pm", u"Social", u"Event", u"Social" },
    { u"Book club meeting next Thursday evening at 6pm", u"Social", u"Event", u"Social" },
    { u"Birthday party Saturday at 3pm for 3 hours", u"Social", u"Event", u"Social" },
    { u"Yoga class every Monday and Wednesday at 6pm", u"Fitness", u"Event", u"Classes & Workshops" },
    { u"Photography workshop next Saturday from 10am to 2pm", u"Learning", u"Event", u"Classes & Workshops" },
    { u"Team all-hands meeting on the first Monday of every month at 10am", u"Meetings", u"Event",
        u"Meetings" },
    { u"Monthly board meeting on the last Friday of each month at 2pm", u"Meetings", u"Event", u"Meetings" },
    { u"Department review every month on the 15th at 9am", u"Meetings", u"Event", u"Meetings" },
    { u"Run the Everlast marathon on April 20th 2026", u"Fitness", u"Event", u"Annual Events" },
    { u"Attend the Christmas service next year", u"Social", u"Event", u"Annual Events" },
    { u"Family gathering on Thanksgiving at 3pm", u"Social", u"Event", u"Holidays" },
    { u"Independence Day BBQ on July 4th at noon", u"Social", u"Event", u"Holidays" },
    { u"New Year's party on New Year's Eve at 9pm", u"Social", u"Event", u"Holidays" },
    { u"Company holiday party on Christmas Eve", u"Work", u"Event", u"Holidays" },
    { u"Meditate for 15 minutes every morning", u"Wellness", u"Habit", u"Daily Habits" },
    { u"Take vitamins daily in the morning", u"Health", u"Habit", u"Daily Habits" },
    { u"Journal for 10 minutes every evening", u"Wellness", u"Habit", u"Daily Habits" },
    { u"Drink 8 glasses of water per day", u"Health", u"Habit", u"Tracked Habits" },
    { u"Read 30 pages every day", u"Learning", u"Habit", u"Tracked Habits" },
    { u"Do 50 pushups daily in the morning", u"Fitness", u"Habit", u"Tracked Habits" },
    { u"Gym session 3 times per week for 1 hour", u"Fitness", u"Habit", u"Weekly Habits" },
    { u"Practice coding 5 days per week for 2 hours", u"Learning", u"Habit", u"Weekly Habits" },
    { u"Dentist appointment next Monday at 3pm", u"Health", u"Appointment", u"Medical" },
    { u"Annual checkup Thursday at 10am at Main Street Clinic", u"Health", u"Appointment", u"Medical" },
    { u"Haircut Saturday at 2pm", u"Personal", u"Appointment", u"Professional Services" },
    { u"Car service appointment Tuesday morning at 9am", u"Errands", u"Appointment",
        u"Professional Services" },
    { u"Therapy session every month on the 1st at 2pm", u"Health", u"Appointment", u"Medical" },
    { u"Monthly massage on the 15th of each month at 11am", u"Personal", u"Appointment",
        u"Professional Services" },
    { u"Chiropractor appointment on the last day of the month at 3pm", u"Health", u"Appointment",
        u"Medical" },
    { u"Pick up dry cleaning tomorrow at 4pm", u"Errands", u"Reminder", u"Time-based" },
    { u"Call mom on Sunday at 7pm", u"Personal", u"Reminder", u"Time-based" },
    { u"Take medication daily at 8am and 8pm", u"Health", u"Reminder", u"Time-based" },
    { u"Buy milk next time at the grocery store", u"Errands", u"Reminder", u"Location-based" },
};

QList<NLExample> buildExamples()
{
    QList<NLExample> examples;
    examples.reserve(qsizetype(std::size(exampleRows)));
    for (const ExampleRow& row : exampleRows) {
        examples.append({ QUuid::createUuid(), QString::fromUtf16(row.text), QString::fromUtf16(row.category),
            QString::fromUtf16(row.entityType), QString::fromUtf16(row.useCase) });
    }
    return examples;
}

QHash<QString, QList<NLExample>> groupByEntityType()
{
    QHash<QString, QList<NLExample>> groups;
    for (const NLExample& example : ExampleSentences::allExamples())
        groups[example.entityType].append(example);
    return groups;
}

} // namespace

namespace ExampleSentences {

const QList<NLExample>& allExamples()
{
    static const QList<NLExample> examples = buildExamples();
    return examples;
}

const QHash<QString, QList<NLExample>>& examplesByEntityType()
{
    static const QHash<QString, QList<NLExample>> groups = groupByEntityType();
    return groups;
}

QList<NLExample> examplesFor(const QString& entityType)
{
    return examplesByEntityType().value(entityType);
}

} // namespace ExampleSentences
