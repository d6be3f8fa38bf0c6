#include "ParticipantHabitState.h"

#include "Veyrune/Detail/State/ParticipantItemOf.h"

namespace {

using Participants = ParticipantFamily<ItemKind::habit>;
using Face = ParticipantItemOf<Participants>;

ItemDetailState::Parts participantParts(AppEnvironment& env, QUuid habitId)
{
    ItemDetailState::Parts parts = ItemDetailState::partsOf<Participants::Shared>(env, habitId, nullptr);
    parts.lookup = Face::lookup(DetailState::userOf(env).value_or(QUuid()));
    parts.makeOccurrence = nullptr;
    // The shared item joins the owner's odysseys, not the participant's.
    parts.odysseyItemType.clear();
    parts.view = DetailSections::View::participant;
    return parts;
}

} // namespace

ParticipantHabitState::ParticipantHabitState(AppEnvironment& env, QUuid habitId, QObject* parent)
    : ItemDetailState(env, ItemKind::habit, habitId, participantParts(env, habitId), parent)
{
    load();
}

ParticipantHabitState::~ParticipantHabitState() = default;

QString ParticipantHabitState::ownerStatusText()
{
    auto* face = dynamic_cast<Face*>(item());
    const QString status = face ? face->shared().statusRaw() : QString();
    if (status == u"paused")
        return QStringLiteral("Paused");
    if (status == u"archived")
        return QStringLiteral("Archived");
    return QStringLiteral("Active");
}
