#pragma once

#include "Veyrune/Backend/ItemKey.h"
#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/ItemKind.h"

#include <QStringView>

template <ItemKind K>
struct ItemFamily;

// Who keeps the links of a kind's partners on the server.
enum class PartnerKeeper {
    // The kind has no partners (reminders).
    None,
    // Rows of the kind's own partner table ("goal_partners" …).
    OwnRows,
    // OdysseyPartnerCalls (odysseys).
    OdysseyCalls,
};

// Where the server keeps the activity of a kind's partners, and so how a
// nudge is sent.
enum class PartnerActivity {
    // No activity: a nudge is refused and the feed is never read.
    None,
    // Rows of "<word>_partner_events"; a nudge goes through the server's
    // logging function, to one partner or to everyone (goals).
    LoggedByFunction,
    // The same rows; a nudge is one row written in the caller's name, to one
    // partner (events, appointments).
    WrittenAsRows,
};

// How the server keeps the people a kind's items are shared with, and how
// they come and go, for one item family:
// - keeper: who keeps the links; the column, link and removal names below
//   are those of a kind that keeps rows of its own.
// - itemColumn: the column that names the item in its partner rows, and so
//   the kind's word in the partner tables and views ("goal_id": "goal_partners",
//   "v_goal_partners_detailed", "goal_partner_events").
// - partnerColumn: the column that names the partner in a link.
// - Link: the row that adds a partner; when `upsertsLink`, written on the
//   item's and partner's columns, so an existing link takes the role and is
//   live again; otherwise inserted.
// - removalNeedsSignIn: a removal is refused before any request while
//   nobody is signed in.
// - removalChangesSharing: a removed link changes what this device may hold
//   of the item, so the calls' after-removal step runs.
// - inviteFunction: the server function that invites by address or account
//   (with "p_<itemColumn>"); empty where invitations go otherwise.
// - primaryRole, secondaryRole: the roles of a team's members when a team is
//   assigned, for those marked primary and the others (every kind with
//   partners).
// - teamsFindItemIn: the table a team assignment first finds the item in (an
//   appointment made here a moment ago may still wait for its push); empty
//   where it does not look.
template <typename Family>
struct PartnerTable
{
    static constexpr PartnerKeeper keeper = PartnerKeeper::None;
    static constexpr QStringView inviteFunction = u"";
    static constexpr PartnerActivity activity = PartnerActivity::None;
};

// Rows of the kind's own table, named by the partner's "partner_user_id",
// without activity: what tasks and habits keep, and goals start from.
template <const char* ItemColumn, typename LinkRow>
struct PartnerUserRows
{
    static constexpr PartnerKeeper keeper = PartnerKeeper::OwnRows;
    static constexpr const char* itemColumn = ItemColumn;
    static constexpr QStringView partnerColumn = u"partner_user_id";
    using Link = LinkRow;
    static constexpr bool upsertsLink = false;
    static constexpr bool removalNeedsSignIn = false;
    static constexpr bool removalChangesSharing = false;
    static constexpr PartnerActivity activity = PartnerActivity::None;
    static constexpr QStringView primaryRole = u"participant";
    static constexpr QStringView secondaryRole = u"viewer";
    static constexpr QStringView teamsFindItemIn = u"";
};

// Events and appointments: links named by the partner's "user_id", with
// activity, the people of a team as contributors and attendees.
template <const char* ItemColumn>
struct DatedPartnerRows
{
    static constexpr PartnerKeeper keeper = PartnerKeeper::OwnRows;
    static constexpr const char* itemColumn = ItemColumn;
    static constexpr QStringView partnerColumn = u"user_id";
    using Link = PartnerUpsertOf<ItemColumn>;
    static constexpr bool upsertsLink = true;
    static constexpr bool removalNeedsSignIn = true;
    static constexpr bool removalChangesSharing = false;
    static constexpr QStringView inviteFunction = u"";
    static constexpr PartnerActivity activity = PartnerActivity::WrittenAsRows;
    static constexpr QStringView primaryRole = u"contributor";
    static constexpr QStringView secondaryRole = u"attendee";
    static constexpr QStringView teamsFindItemIn = u"";
};

template <>
struct PartnerTable<ItemFamily<ItemKind::goal>> : PartnerUserRows<ItemKey::goal, GoalPartnerUpsert>
{
    static constexpr bool upsertsLink = true;
    static constexpr bool removalChangesSharing = true;
    // The first invitation function, named before the other kinds had one.
    static constexpr QStringView inviteFunction = u"create_partner_invite";
    static constexpr PartnerActivity activity = PartnerActivity::LoggedByFunction;
    static constexpr QStringView primaryRole = u"editor";
};

template <>
struct PartnerTable<ItemFamily<ItemKind::task>> : PartnerUserRows<ItemKey::task, TaskPartnerInsert>
{
    static constexpr QStringView inviteFunction = u"create_task_partner_invite";
};

template <>
struct PartnerTable<ItemFamily<ItemKind::habit>> : PartnerUserRows<ItemKey::habit, HabitPartnerInsert>
{
    static constexpr QStringView inviteFunction = u"create_habit_partner_invite";
};

template <>
struct PartnerTable<ItemFamily<ItemKind::event>> : DatedPartnerRows<ItemKey::event>
{ };

template <>
struct PartnerTable<ItemFamily<ItemKind::appointment>> : DatedPartnerRows<ItemKey::appointment>
{
    static constexpr QStringView teamsFindItemIn = u"appointments";
};

template <>
struct PartnerTable<ItemFamily<ItemKind::odyssey>>
{
    static constexpr PartnerKeeper keeper = PartnerKeeper::OdysseyCalls;
    static constexpr QStringView inviteFunction = u"";
    static constexpr PartnerActivity activity = PartnerActivity::None;
    static constexpr QStringView primaryRole = u"participant";
    static constexpr QStringView secondaryRole = u"viewer";
    static constexpr QStringView teamsFindItemIn = u"";
};
