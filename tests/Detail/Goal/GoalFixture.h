#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

#include <QList>
#include <QUuid>

#include <memory>

class LocalGoal;
class ModelContext;

// A goal as a busy user has it, for the goal screen's tests and its gallery
// picture: a description, status, levels, dates, a time of day, a target,
// a weekly rule, a reminder, categories and tags, steps (some done, some
// due), notes, a linked application and a shortcut. Saved.
namespace GoalFixture {

LocalGoal* full(ModelContext& context);

// Partners and their activity answered from memory, as the server would.
std::unique_ptr<PartnerService> partners();

} // namespace GoalFixture
