#pragma once

class ModelContext;

#include <QString>
#include <QUuid>

// The mixed store the shell's benchmarks start from, shaped as after years of
// use: goals, tasks, events a year around today (past and coming), habits with
// logs; two of every nine goals, tasks and events undated; one goal in seven
// and one task in four done; one item in two filed into a category, one in
// three tagged, one goal or task in five with a note. 100,000 items, or a
// tenth of each kind with `Scale::tenth`.
namespace MixedStore {

enum class Scale { whole, tenth };

constexpr int Goals = 25'000;
constexpr int Tasks = 40'000;
constexpr int Events = 25'000;
constexpr int Habits = 10'000;
constexpr int LogsPerHabit = 3;
constexpr int DoneGoalEvery = 7;
constexpr int DoneTaskEvery = 4;
constexpr int NoteEvery = 5;
constexpr int Categories = 12;
constexpr int Tags = 30;

// The person whose store it is: their habits' logs name them, so a benchmark that shows the store
// signs in as them (another account would be asked about the store's unsent rows first).
QUuid person();

// The store's categories and tags, `n` below Categories and Tags.
QUuid categoryId(int n);
QUuid tagId(int n);

void fill(ModelContext& context, Scale scale = Scale::whole);

// Goals, tasks and events alone, as fill() makes them, numbered from `first`
// (a large store is filled in parts, each saved by a store opened for it).
void fillItems(ModelContext& context, int goals, int tasks, int events, int first = 0);

// A store file of `items` goals, tasks and events (5:3:2) as fillItems() makes them, unless
// one is there already: saved in parts of 100,000, each by a store opened for it, so that
// filling never holds a million objects at once.
void makeItemStore(const QString& path, int items);

// Habits with their logs, as fill() makes them, numbered from `first`.
void fillHabits(ModelContext& context, int habits, int first = 0);

} // namespace MixedStore
