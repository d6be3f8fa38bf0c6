#include "AppRefLayouts.h"

#include "Veyrune/Models/LocalAppointmentAppRef.h"
#include "Veyrune/Models/LocalEventAppRef.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalTaskAppRef.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

template <typename Ref>
std::optional<WindowLayout> layoutOf(ModelContext& context, const QUuid& id)
{
    auto found = context.fetch<Ref>(
        { .predicate = Predicate::equal(QStringLiteral("localId"), id), .sortBy = {}, .fetchLimit = 1 });
    if (!found.ok() || found.value().isEmpty())
        return std::nullopt;
    return WindowLayout::of(*found.value().first());
}

} // namespace

namespace AppRefLayouts {

std::optional<WindowLayout> find(ModelContext& context, const QUuid& appRefId)
{
    for (const auto& lookup : { &layoutOf<LocalGoalAppRef>, &layoutOf<LocalTaskAppRef>,
             &layoutOf<LocalHabitApp>, &layoutOf<LocalEventAppRef>, &layoutOf<LocalAppointmentAppRef> })
        if (std::optional<WindowLayout> layout = lookup(context, appRefId))
            return layout;
    return std::nullopt;
}

} // namespace AppRefLayouts
