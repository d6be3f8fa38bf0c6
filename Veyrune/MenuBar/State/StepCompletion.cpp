#include "Veyrune/MenuBar/State/StepCompletion.h"

#include "Veyrune/MenuBar/State/CurrentEntity.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <algorithm>
#include <array>

namespace {

using TimeBlockOwner::Kind;

const QString tag = QStringLiteral("[MenuBar]");

// The stored models of a kind's steps and of their parents.
struct StepKind
{
    ItemKind kind;
    Kind step;
    Kind parent;
};

constexpr std::array stepKinds {
    StepKind { ItemKind::goal, Kind::goalStep, Kind::goal },
    StepKind { ItemKind::task, Kind::taskStep, Kind::task },
    StepKind { ItemKind::event, Kind::eventStep, Kind::event },
    StepKind { ItemKind::appointment, Kind::appointmentStep, Kind::appointment },
};

// Completes the step and answers its parent's id.
std::optional<QUuid> complete(PersistentModel& step, Kind kind, const QDateTime& now)
{
    return TimeBlockOwner::visit(kind, [&]<typename M>(std::type_identity<M>) -> std::optional<QUuid> {
        if constexpr (requires(M & s) { s.parentId(); }) {
            auto& typed = static_cast<M&>(step);
            typed.setCompleted(true);
            typed.setUpdatedAt(now);
            return typed.parentId();
        } else {
            return std::nullopt;
        }
    });
}

void stampParent(PersistentModel& parent, Kind kind, const QDateTime& now)
{
    TimeBlockOwner::visit(kind, [&]<typename M>(std::type_identity<M>) {
        if constexpr (requires(M & p) {
                          p.setPending(true);
                          p.setUpdatedAt(now);
                      }) {
            auto& typed = static_cast<M&>(parent);
            typed.setUpdatedAt(now);
            typed.setPending(true);
        }
    });
}

Error refused(const QString& message)
{
    Log::line(tag, Log::Marker::Warning, message);
    return Error { message };
}

} // namespace

Result<void> completeStep(ModelContext& context, const CurrentEntity& step, const QDateTime& now)
{
    const auto kind = std::find_if(stepKinds.begin(), stepKinds.end(),
        [&](const StepKind& k) { return step.isStep && step.kind == k.kind; });
    if (kind == stepKinds.end())
        return refused(QStringLiteral("Not a step type: %1").arg(step.type()));
    const auto found = TimeBlockOwner::find(context, kind->step, step.id);
    if (!found)
        return found.error();
    if (!*found)
        return refused(QStringLiteral("%1 not found with ID: %2").arg(step.typeName(), uuidText(step.id)));
    const std::optional<QUuid> parentId = complete(**found, kind->step, now);
    if (parentId) {
        const auto parent = TimeBlockOwner::find(context, kind->parent, *parentId);
        if (parent && *parent)
            stampParent(**parent, kind->parent, now);
    }
    return {};
}
