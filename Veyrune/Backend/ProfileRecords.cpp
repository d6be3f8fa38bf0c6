#include "ProfileRecords.h"

#include "HashOptional.h"

size_t qHash(const ProfileRow& row, size_t seed)
{
    seed = qHashMulti(seed, row.id);
    seed = hashOptional(seed, row.displayName);
    seed = hashOptional(seed, row.connectionEmail);
    seed = hashOptional(seed, row.isDiscoverable);
    return hashOptional(seed, row.profilePictureUrl);
}
