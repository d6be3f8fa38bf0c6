#pragma once

#include "OdysseyMember.h"

#include "Veyrune/Backend/PartnerLink.h"

#include <QList>
#include <QString>

#include <optional>

// What an odyssey member's card shows, as data: its header's words by kind
// and, expanded, the rows of its details (only those with a value), its
// people and, for a goal, its steps. The card widget draws this for every
// kind alike.
namespace MemberCard {

struct Row
{
    QString label;
    QString value;
    bool operator==(const Row&) const = default;
};

struct Person
{
    QString name;
    QString role;
    bool operator==(const Person&) const = default;
};

struct Step
{
    QString title;
    bool done = false;
    // "Due: Mar 12, 2026", when the step has a due date.
    QString due;
    bool operator==(const Step&) const = default;
};

struct Details
{
    QList<Row> rows;
    // "Partners:", "Contributors:", "Participants:", "Attendees:"; empty
    // for a kind without people (habits).
    QString peopleCaption;
    QList<Person> people;
    QList<Step> steps;
};

// "Untitled goal" … for an empty title; a blank one is shown as it is.
QString shownTitle(const OdysseyMember& member);
// "Edit Goal", "Edit Task" …
QString editText(ItemKind kind);
// Habits carry no files.
bool hasFiles(ItemKind kind);
// Expanding a card reads the member's partners, except a habit's.
bool loadsPartners(ItemKind kind);

// A stored status in words: "Not Started", "In Progress", "Completed", any
// other text with its words capitalised; none is empty.
QString itemStatusLabel(const std::optional<QString>& status);
// An event's or appointment's: the lifecycle first ("Cancelled",
// "Rescheduled", "Needs to be Rescheduled"), then "Upcoming", "In Progress",
// "Finished" or the status capitalised; none is empty.
QString datedStatusLabel(const std::optional<QString>& status, const std::optional<QString>& lifecycle);
// A partner's role on a goal, event or appointment card ("editor" is a
// "Participant"), and on a task card.
QString partnerRoleLabel(const QString& role);
QString taskRoleLabel(const QString& role);

// The expanded card's rows; `partners` is the member's last partner list
// read, none before the first.
Details details(const OdysseyMember& member, const QList<PartnerLink>* partners);

} // namespace MemberCard
