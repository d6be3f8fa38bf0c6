#pragma once

#include "Veyrune/Backend/TeamRecords.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// A team as the screens hold it, read from the server each time it is needed.
struct Team
{
    QUuid id;
    QUuid ownerId;
    QString name;
    std::optional<QString> description;
    QDateTime createdAt;
    QDateTime updatedAt;

    static Team fromRow(const TeamDTO& row);

    // Its avatar's letters: the first letters of its first two words, or the
    // first two letters of a one-word name, upper-cased; "T" for a blank name.
    QString initials() const;

    bool operator==(const Team&) const = default;
};
