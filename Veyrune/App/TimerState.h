#pragma once

// Where the work timer stands. A timer starts only from Stopped; Paused still
// counts as active.
enum class TimerState { Stopped, Working, OnBreak, Paused };
