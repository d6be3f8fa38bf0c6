#include "LocalFeatureRequestVote.h"

PropertyList LocalFeatureRequestVote::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("featureRequestId")),
        PropertyEntry::value<QUuid>(QStringLiteral("userId")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}
