#pragma once

// Where the work timer stands. A timer starts only from Stopped; nothing enters
// Paused, which still counts as active.
enum class TimerState { Stopped, Working, OnBreak, Paused };
