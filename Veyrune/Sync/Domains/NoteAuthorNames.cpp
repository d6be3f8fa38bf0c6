#include "NoteAuthorNames.h"

#include "Veyrune/Sync/Engine/SyncQueries.h"

namespace NoteAuthorNames {

bool isNamed(const std::optional<QString>& name)
{
    return name && !name->trimmed().isEmpty();
}

QCoro::Task<QHash<QUuid, QString>> read(BackendClient& client, QList<QUuid> authors)
{
    QHash<QUuid, QString> names;
    for (qsizetype start = 0; start < authors.size(); start += SyncQueries::IdChunkSize) {
        const auto profiles
            = co_await SyncQueries::readProfiles(client, authors.mid(start, SyncQueries::IdChunkSize));
        if (!profiles)
            continue;
        for (const ProfileRecord& profile : *profiles) {
            if (isNamed(profile.displayName))
                names.insert(profile.id, *profile.displayName);
        }
    }
    co_return names;
}

std::optional<QString> shown(
    const std::optional<QString>& own, const QUuid& author, const QHash<QUuid, QString>& names)
{
    if (isNamed(own))
        return own;
    const auto found = names.constFind(author);
    return found == names.cend() ? own : std::optional<QString>(*found);
}

} // namespace NoteAuthorNames
