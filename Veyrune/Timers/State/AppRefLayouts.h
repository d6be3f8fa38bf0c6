#pragma once

#include "Veyrune/Platform/Desktop/WindowLayout.h"

#include <QUuid>

#include <optional>

class ModelContext;

// App references of every kind of item (goal, task, habit, event,
// appointment) found by id in the store, for a launch that reads the window
// layout again once the application has opened.
namespace AppRefLayouts {

// The stored layout of the app reference with this id; none when no item holds it any more.
std::optional<WindowLayout> find(ModelContext& context, const QUuid& appRefId);

} // namespace AppRefLayouts
