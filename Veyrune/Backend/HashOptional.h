#pragma once

#include <QHash>

#include <optional>

// Feeds an optional into a hash as a presence marker followed, when present, by its
// value, so that an empty field and an empty value hash apart.
template <typename T>
size_t hashOptional(size_t seed, const std::optional<T>& value)
{
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}
