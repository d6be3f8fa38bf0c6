#include "PartnerLink.h"

#include "HashOptional.h"

#include "Veyrune/Models/ItemRole.h"

namespace {

// A known role in any case by its title, else the stored text with its words capitalised.
QString label(const QString& role, QString (*title)(ItemRole))
{
    const std::optional<ItemRole> known = ItemRoles::fromAnyCase(role);
    return known ? title(*known) : capitalizedWords(role);
}

QString itemTitle(ItemRole role)
{
    switch (role) {
    case ItemRole::coach:
    case ItemRole::mentor:
        return QStringLiteral("Supervisor");
    case ItemRole::viewer:
        return QStringLiteral("Advisor");
    case ItemRole::participant:
    case ItemRole::contributor:
    case ItemRole::editor:
        break;
    }
    return QStringLiteral("Contributor");
}

// A goal's partners invited as participants are stored as editors.
QString goalTitle(ItemRole role)
{
    return capitalizedWords(ItemRoles::rawValue(role == ItemRole::editor ? ItemRole::participant : role));
}

QString odysseyTitle(ItemRole role)
{
    return capitalizedWords(ItemRoles::rawValue(role == ItemRole::participant ? ItemRole::editor : role));
}

} // namespace

QString capitalizedWords(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        result += wordStart ? c.toUpper() : c.toLower();
        wordStart = c.isSpace();
    }
    return result;
}

QString PartnerLink::roleTitle() const
{
    return label(role, itemTitle);
}

QString PartnerLink::goalRoleTitle() const
{
    return label(role, goalTitle);
}

QString PartnerLink::odysseyRoleTitle() const
{
    return label(role, odysseyTitle);
}

size_t qHash(const PartnerLink& link, size_t seed)
{
    seed = qHashMulti(seed, link.id, link.goalId, link.userId);
    seed = hashOptional(seed, link.displayName);
    seed = hashOptional(seed, link.email);
    seed = hashOptional(seed, link.profilePictureUrl);
    seed = qHashMulti(seed, link.role, link.status);
    seed = hashOptional(seed, link.invitedBy);
    return qHashMulti(seed, link.createdAt);
}
