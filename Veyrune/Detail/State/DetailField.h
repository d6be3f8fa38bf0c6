#pragma once

// The fields a detail section reads and writes. Kinds differ in which they
// carry (an event has no difficulty, a reminder no steps); a section asks
// DetailItem::has() before it offers its controls.
enum class DetailField {
    description,
    status,
    priority,
    difficulty,
    startDate,
    targetDate,
    timeOfDay,
    targetDuration,
    repeats,
    steps,
    shortcut,
    series,
};
