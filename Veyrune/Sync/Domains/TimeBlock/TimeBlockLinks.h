#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QString>
#include <QUuid>

class LocalTimeBlock;
class ModelContext;

// Puts a pulled time block into the `timeBlocks` list of the item it is a
// part of. A block names its item only by `entityId` and `entityType`; the
// item's list is what deletes the block with the item. Neither call saves,
// or touches a block's pending flag or change time.
namespace TimeBlockLinks {

// Appends the block to the list of the item its kind and id name, unless the
// list holds it already (by id). A kind no item has, or an item not in the
// store, links nothing; a later pull that updates the block tries again.
// Fails only when the store cannot be read, before anything changed.
Result<void> link(ModelContext& context, LocalTimeBlock& block);

// Takes the block out of the list of the item `entityType` and `entityId`
// name. A block that moves to another item leaves its old one first, so that
// deleting that item does not delete the block with it.
void detach(ModelContext& context, LocalTimeBlock& block, const QString& entityType, const QUuid& entityId);

} // namespace TimeBlockLinks
