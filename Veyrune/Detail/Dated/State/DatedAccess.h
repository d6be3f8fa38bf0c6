#pragma once

#include <QString>

#include <optional>

// Who may do what on an event or appointment. The item is the signed-in
// user's own, or someone else's shared with them in a role. A role is known
// when it is exactly "viewer", "contributor" or "editor"; of those, "viewer"
// only reads, as the server holds it (it refuses a viewer's writes, which
// would otherwise be lost at the next pull).
struct DatedAccess
{
    bool signedIn = false;
    bool shared = false;
    std::optional<QString> role;
    bool checklistContributorsOnly = false;
    // An event shows its contributors to every known role; an appointment
    // only to those who may edit it.
    bool viewersSeeContributors = true;

    static bool isKnownRole(const std::optional<QString>& role);
    static bool isEditingRole(const std::optional<QString>& role);

    // The item's fields, attendees, repeats and location.
    bool canEdit() const;
    // The contributors card: the owner's, and a known role's (an unknown
    // role never sees it, a viewer only where viewersSeeContributors).
    bool canSeeContributors() const;
    bool canViewChecklist() const;
    bool canEditChecklist() const;
    // The "List is for Contributors only" switch: the owner's.
    bool canManageChecklistAccess() const;
    // Inviting, removing others and cancelling: the owner's, as the server rules.
    bool isOwner() const;
};
