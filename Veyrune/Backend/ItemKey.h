#pragma once

// The column that names the item a child row belongs to, for each kind of
// item: a step's, note's, notification's or partner's parent. Records of
// every kind that share a shape are one template over this column.
namespace ItemKey {
inline constexpr char goal[] = "goal_id";
inline constexpr char task[] = "task_id";
inline constexpr char habit[] = "habit_id";
inline constexpr char event[] = "event_id";
inline constexpr char appointment[] = "appointment_id";
inline constexpr char odyssey[] = "odyssey_id";
inline constexpr char reminder[] = "reminder_id";
} // namespace ItemKey
