#pragma once

#include "Veyrune/Platform/Persistence/PropertyEntry.h"

// Short spellings for the entries of schemaMetadata() lists.
namespace FieldEntry {

template <typename T>
PropertyEntry of(const char* name)
{
    return PropertyEntry::value<T>(QString::fromLatin1(name));
}

} // namespace FieldEntry
