#pragma once

#include "Veyrune/Detail/State/ItemDetailState.h"
#include "Veyrune/Detail/State/ParticipantItemOf.h"

// The parts of a participant's screen state: the shared item's family
// adapters (links, applications, partners as given) over the participant's
// read-through item, with the participant's section list. The participant
// makes no new occurrences and joins no odysseys with the shared item.
template <typename PF>
ItemDetailState::Parts participantPartsOf(
    AppEnvironment& env, QUuid sharedId, std::unique_ptr<PartnerService> partners)
{
    ItemDetailState::Parts parts
        = ItemDetailState::partsOf<typename PF::Shared>(env, sharedId, std::move(partners));
    parts.lookup = ParticipantItemOf<PF>::lookup(DetailState::userOf(env).value_or(QUuid()));
    parts.makeOccurrence = nullptr;
    parts.odysseyItemType.clear();
    parts.view = DetailSections::View::participant;
    return parts;
}
