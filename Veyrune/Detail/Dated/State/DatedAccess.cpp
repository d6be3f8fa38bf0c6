#include "DatedAccess.h"

bool DatedAccess::isKnownRole(const std::optional<QString>& role)
{
    return role && (*role == u"viewer" || *role == u"contributor" || *role == u"editor");
}

bool DatedAccess::isEditingRole(const std::optional<QString>& role)
{
    return role && (*role == u"contributor" || *role == u"editor");
}

bool DatedAccess::canEdit() const
{
    return !shared || isEditingRole(role);
}

bool DatedAccess::canSeeContributors() const
{
    return !shared || (viewersSeeContributors ? isKnownRole(role) : isEditingRole(role));
}

bool DatedAccess::canViewChecklist() const
{
    return signedIn && (!shared || !checklistContributorsOnly || isKnownRole(role));
}

bool DatedAccess::canEditChecklist() const
{
    return canViewChecklist() && (!shared || isEditingRole(role));
}

bool DatedAccess::canManageChecklistAccess() const
{
    return signedIn && !shared;
}

bool DatedAccess::isOwner() const
{
    return !shared;
}
