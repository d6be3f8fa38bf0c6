#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

#include <QUuid>

#include <memory>

class LocalEvent;
class ModelContext;

// An event as a busy user has it, for the event screen's tests and its
// gallery pictures: a description, a place, a start and end, a weekly rule,
// categories and tags, steps (one done, one deleted), five attendees (one of
// each reply), a linked application with a layout and a shortcut. Owned by `owner`; saved.
namespace EventFixture {

LocalEvent* full(ModelContext& context, const QUuid& owner);

// The contributors and their activity in the event's words, from memory.
std::unique_ptr<PartnerService> partners();

} // namespace EventFixture
