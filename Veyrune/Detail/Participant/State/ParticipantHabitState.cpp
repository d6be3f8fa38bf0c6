#include "ParticipantHabitState.h"

#include "ParticipantParts.h"

namespace {

using Participants = ParticipantFamily<ItemKind::habit>;
using Face = ParticipantItemOf<Participants>;

} // namespace

ParticipantHabitState::ParticipantHabitState(AppEnvironment& env, QUuid habitId, QObject* parent)
    : ItemDetailState(
        env, ItemKind::habit, habitId, participantPartsOf<Participants>(env, habitId, nullptr), parent)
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

bool ParticipantHabitState::showsOwnerDescription()
{
    DetailItem* shown = item();
    const std::optional<QString> text = shown ? shown->description() : std::nullopt;
    return text && !text->isEmpty();
}
