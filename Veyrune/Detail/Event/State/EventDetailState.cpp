#include "EventDetailState.h"

#include "Veyrune/Detail/Dated/State/DatedKindOf.h"
#include "Veyrune/Detail/State/PartnerServiceOf.h"
#include "Veyrune/Models/ItemFamily.h"

namespace {

using Events = ItemFamily<ItemKind::event>;

} // namespace

EventDetailState::EventDetailState(
    AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners, QObject* parent)
    : DatedDetailState(env, ItemKind::event, eventId,
        partsOf<Events>(env, eventId,
            partners ? std::move(partners) : std::make_unique<PartnerServiceOf<Events>>(env, eventId)),
        std::make_unique<DatedKindOf<EventKind>>(env), parent)
{
    // Unlike the goal screen, the event keeps no copy of its repeat rule in
    // the settings: nothing reads such a copy back, the event's own fields
    // are the rule.
    load();
}

EventDetailState::~EventDetailState() = default;

LocalEvent* EventDetailState::event()
{
    auto* face = dynamic_cast<DetailItemOf<LocalEvent>*>(item());
    return face ? &face->item() : nullptr;
}

QString EventDetailState::untitled() const
{
    return QStringLiteral("Untitled event");
}
