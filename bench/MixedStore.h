#pragma once

class ModelContext;

// The mixed store the shell's benchmarks start from: goals, tasks, events a
// year around today (past and coming), habits with logs; two of every nine
// goals, tasks and events undated. 100,000 items, or a tenth of each kind
// with `Scale::tenth`.
namespace MixedStore {

enum class Scale { whole, tenth };

constexpr int Goals = 25'000;
constexpr int Tasks = 40'000;
constexpr int Events = 25'000;
constexpr int Habits = 10'000;
constexpr int LogsPerHabit = 3;

void fill(ModelContext& context, Scale scale = Scale::whole);

// Goals, tasks and events alone, as fill() makes them, numbered from `first`
// (a large store is filled in parts, each saved by a store opened for it).
void fillItems(ModelContext& context, int goals, int tasks, int events, int first = 0);

// Habits with their logs, as fill() makes them, numbered from `first`.
void fillHabits(ModelContext& context, int habits, int first = 0);

} // namespace MixedStore
