#include "Team.h"

#include "TeamInitials.h"

Team Team::fromRow(const TeamDTO& row)
{
    return { row.id, row.ownerId, row.name, row.description, row.createdAt, row.updatedAt };
}

QString Team::initials() const
{
    const QStringList words = TeamInitials::words(name);
    if (words.isEmpty())
        return QStringLiteral("T");
    if (words.size() == 1)
        return TeamInitials::leading(words.first(), 2).toUpper();
    return (TeamInitials::leading(words[0], 1) + TeamInitials::leading(words[1], 1)).toUpper();
}
