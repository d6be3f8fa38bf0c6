#pragma once

#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QUuid>

// The kinds whose work the timer records (goals and tasks): the tray starts
// their timer, logs their units as sessions and completes them itself. What
// makes a family one is that the timer can store a session of its item.
namespace TimerKinds {

template <typename Family>
concept Timed = requires(TimerControl& timers, typename Family::Item& item)
{
    timers.logCompletedSession(item, qint64 {});
};

inline bool isTimed(ItemKind kind)
{
    return visitFamily(kind, []<typename Family>(Family) { return Timed<Family>; });
}

// Calls `act` with the stored item of a timed kind; false when the kind is
// not timed or the store holds no item of that id.
template <typename Act>
Result<bool> with(ModelContext& context, ItemKind kind, const QUuid& id, Act&& act)
{
    return visitFamily(kind, [&]<typename Family>(Family) -> Result<bool> {
        if constexpr (Timed<Family>) {
            auto found = context.fetchUnique<typename Family::Item>(id);
            if (!found)
                return found.error();
            if (!*found)
                return false;
            act(**found);
            return true;
        } else {
            return false;
        }
    });
}

} // namespace TimerKinds
