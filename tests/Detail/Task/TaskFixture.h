#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

#include <memory>

class LocalTask;
class ModelContext;

// A task as a busy user has it, for the task screen's tests and its gallery
// picture: a description, status, levels, dates, a time of day, a target, a
// fortnightly rule, categories and tags, steps (some done, some due, one
// undated), notes, a linked application and a shortcut. Saved.
namespace TaskFixture {

LocalTask* full(ModelContext& context);

// Two contributors and their activity answered from memory, in the task's words.
std::unique_ptr<PartnerService> partners();

} // namespace TaskFixture
