#pragma once

#include "Veyrune/Models/ItemRole.h"

#include <QList>
#include <QMargins>
#include <QString>

#include <optional>

// What one kind's accountability card says and does where kinds differ: the
// roles it invites in (the menu's label and the text the invitation sends),
// the roles' help sheet (its title and entries), what a failed invitation says,
// what happens when a removal is refused, and whether there is an activity
// feed. Each kind's PartnerService hands its own; goal() is the goal's,
// datedItem() the words events and appointments share, task() the task's,
// habit() the habit's.
struct PartnerWords
{
    struct Role
    {
        QString label;
        QString sent;
    };
    struct Help
    {
        QString title;
        QString text;
        // The symbol beside the title.
        QString symbol;
    };
    enum class Removal {
        // A refused removal brings the row back at the end of the list.
        appendBack,
        // The list is read again from the server after the removal, whatever
        // its answer.
        reload,
    };

    // In menu order.
    QList<Role> roles;
    // The role chosen when the screen opens.
    int initialRole = 0;
    QString helpTitle;
    QList<Help> help;
    QString inviteFailed;
    // What a failed invitation says while the item itself has not reached the server.
    QString notSent;
    // The search popover: exactly `searchWidth` wide and at least
    // `searchMinHeight` high, or, where it only has a least width, at least
    // `searchWidth` wide and as high as what it holds.
    int searchWidth = 260;
    int searchMinHeight = 100;
    bool searchWidthIsLeast = false;
    // The room around the popover's results and between them: 12 round them
    // and 8 between them, unless a kind gives its own.
    QMargins searchPadding { 12, 12, 12, 12 };
    int searchSpacing = 8;
    // A person found: the room round the row's picture and names (a plain
    // button's none, unless a kind gives its own), and the symbol standing in
    // for a missing picture (empty: the program's own figure in a circle, as
    // the partner rows show it).
    QMargins foundPadding;
    QString foundFigure = QStringLiteral("person.fill");
    // The invitation row's capsule at rest: the words' colour at this wash (0: clear).
    double inviteRestWash = 0;
    // Nudge takes the theme's tint; the goal's is plain grey.
    bool nudgeTinted = true;
    // The magnifier takes the theme's tint in either scheme; otherwise it is
    // white wherever white stands out from its plate.
    bool searchTinted = false;
    // Where set, the role menu is this symbol alone and does not show the
    // chosen role; otherwise a chip reads it.
    QString roleSymbol;
    // The role chip's chevron in the secondary ink; the goal's takes the words' ink.
    bool roleChevronSecondary = true;
    // A rule between the card's header and its partners (a task's, an odyssey's).
    bool ruleUnderHeader = false;
    // What the partner list says while it is empty.
    QString noPartners = QStringLiteral("No partners yet");
    // Events and appointments send the typed address as typed (the server
    // compares addresses in any case); the other kinds lower-case it first.
    bool keepsTypedCase = false;
    Removal removal = Removal::appendBack;
    bool hasActivity = true;
    // A rule between the activity's header and its list (a goal's).
    bool ruleUnderActivityHeader = false;
    // An activity line gives its time at the line's end; otherwise under its words.
    bool activityTimeAtLineEnd = false;
    // Only the item's owner invites and removes others (a partner may still
    // leave), as the server rules for events and appointments.
    bool ownerManages = false;
    // The roles whose partners may invite further people; empty: every
    // partner may.
    QList<ItemRole> inviterRoles;
    // Role titles as the goal screen names them ("Participant", "Coach"), as
    // shared tasks, events and appointments do ("Contributor", "Advisor"), or
    // as an odyssey's contributors card does ("Editor", "Coach"), or as the
    // server stores them ("participant"), as a participant's view of a
    // shared goal shows them.
    enum class RoleTitles { goal, item, odyssey, stored };
    RoleTitles roleTitles = RoleTitles::goal;

    // Whether the signed-in user invites others: the owner always; a partner
    // when the kind lets partners invite and their role is one that may.
    bool admitsInviter(bool isOwner, std::optional<ItemRole> role) const;
    // The failure that names the item by `noun` ("goal") as not yet on the server.
    static QString notSentText(const QString& noun);

    // A goal's active editors, participants and mentors invite too.
    static PartnerWords goal();
    // A participant's view of a shared goal: the goal's, with Nudge in the
    // theme's tint and each partner's role as stored.
    static PartnerWords participantGoal();
    // Events and appointments: Consultant, Contributor and Manager; the help
    // names the item by `noun` ("event").
    static PartnerWords datedItem(const QString& noun);
    // Tasks: the dated items' help and roles' titles, the goal's roles; the
    // owner or a coach invites.
    static PartnerWords task();
    // Habits: Viewer, Coach and Participant under the goal's titles; only
    // the owner invites and removes; no activity feed.
    static PartnerWords habit();
    // Odysseys: the habit's roles and rules, with the odyssey's help; a
    // refused removal brings the row back.
    static PartnerWords odyssey();
};
