#include "DatedAccess.h"

bool DatedAccess::canEdit() const
{
    return !shared || ItemRoles::mayEdit(kind, role);
}

bool DatedAccess::canSeeContributors() const
{
    return !shared || ItemRoles::isDatedRole(role);
}

bool DatedAccess::canViewChecklist() const
{
    return signedIn && (!shared || !checklistContributorsOnly || ItemRoles::isDatedRole(role));
}

bool DatedAccess::canEditChecklist() const
{
    return canViewChecklist() && (!shared || ItemRoles::mayEdit(kind, role));
}

bool DatedAccess::canManageChecklistAccess() const
{
    return signedIn && !shared;
}

bool DatedAccess::isOwner() const
{
    return !shared;
}
