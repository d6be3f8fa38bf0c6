#pragma once

#include "Veyrune/Models/ItemRole.h"

#include <optional>

// Who may do what on an event or appointment. The item is the signed-in
// user's own, or someone else's shared with them in a role. A viewer, a
// contributor and an editor are the roles such an item is shared in; what
// each may change is ItemRoles::mayEdit's (a viewer only reads, as the
// server holds it: it refuses a viewer's writes, which would otherwise be
// lost at the next pull).
struct DatedAccess
{
    bool signedIn = false;
    bool shared = false;
    std::optional<ItemRole> role;
    bool checklistContributorsOnly = false;
    ItemKind kind = ItemKind::event;

    // The item's fields, attendees, repeats and location.
    bool canEdit() const;
    // The contributors card: the owner's, and a known role's, a viewer's
    // included (an unknown role never sees it).
    bool canSeeContributors() const;
    bool canViewChecklist() const;
    bool canEditChecklist() const;
    // The "List is for Contributors only" switch: the owner's.
    bool canManageChecklistAccess() const;
    // Inviting, removing others and cancelling: the owner's, as the server rules.
    bool isOwner() const;
};
