#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QList>
#include <QString>

#include <optional>

// The six kinds quick create makes, in the order its type menu lists them.
// A type of its own rather than ItemKind: quick create never makes an odyssey.
enum class QuickCreateEntityType { task, goal, event, appointment, reminder, habit };

namespace QuickCreateEntityTypes {

QList<QuickCreateEntityType> allCases();
// "Task", "Goal" …: also the label the user sees.
QString rawValue(QuickCreateEntityType type);
// Exactly one of the six raw values, letter case included.
std::optional<QuickCreateEntityType> fromRawValue(const QString& raw);
QString symbol(QuickCreateEntityType type);
ItemKind itemKind(QuickCreateEntityType type);

} // namespace QuickCreateEntityTypes
