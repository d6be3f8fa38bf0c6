#pragma once

#include <QVariant>

class EntityDescription;

// The lines a pull writes at the default level, whatever the debug setting:
// what it removed because the server deleted it, where another device's
// later edit replaced a change this device had not sent, and where a removal
// and a change met and the later one stayed. Each names the
// kind and the row's id.
namespace ApplyLog {

void deletionApplied(const EntityDescription& entity, const QVariant& key);
void unsentChangeReplaced(const EntityDescription& entity, const QVariant& key);
void unsentRemovalGaveWay(const EntityDescription& entity, const QVariant& key);
// A removal on the server older than a change made here and not sent yet:
// the row stays, and the change goes up.
void removalGaveWay(const EntityDescription& entity, const QVariant& key);

} // namespace ApplyLog
