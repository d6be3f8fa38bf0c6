#include "PartnerLink.h"

#include "HashOptional.h"

#include <utility>

namespace {

using Labels = std::initializer_list<std::pair<QLatin1String, QLatin1String>>;

QString label(const QString& role, Labels labels)
{
    const QString lowered = role.toLower();
    for (const auto& [stored, shown] : labels) {
        if (lowered == stored)
            return shown;
    }
    return capitalizedWords(role);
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
    return label(role,
        { { QLatin1String("participant"), QLatin1String("Contributor") },
            { QLatin1String("coach"), QLatin1String("Supervisor") },
            { QLatin1String("mentor"), QLatin1String("Supervisor") },
            { QLatin1String("viewer"), QLatin1String("Advisor") },
            { QLatin1String("editor"), QLatin1String("Contributor") } });
}

QString PartnerLink::goalRoleTitle() const
{
    return label(role,
        { { QLatin1String("editor"), QLatin1String("Participant") },
            { QLatin1String("coach"), QLatin1String("Coach") },
            { QLatin1String("viewer"), QLatin1String("Viewer") } });
}

QString PartnerLink::odysseyRoleTitle() const
{
    return label(role,
        { { QLatin1String("participant"), QLatin1String("Editor") },
            { QLatin1String("editor"), QLatin1String("Editor") },
            { QLatin1String("coach"), QLatin1String("Coach") },
            { QLatin1String("viewer"), QLatin1String("Viewer") } });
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
