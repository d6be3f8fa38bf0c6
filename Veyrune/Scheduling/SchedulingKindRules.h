#pragma once

#include "Veyrune/Models/ItemKind.h"

// How the scheduler moves each kind of item it plans. Only the scheduler's
// folders read these; the kind's models are its ItemFamily.
//
// - spansToDueDate: its span runs from its start to a due date, which moves
//   with the start (odysseys), where the others end at a target date.
template <ItemKind K>
struct SchedulingKindRules;

template <>
struct SchedulingKindRules<ItemKind::goal>
{
    static constexpr bool spansToDueDate = false;
};

template <>
struct SchedulingKindRules<ItemKind::task>
{
    static constexpr bool spansToDueDate = false;
};

template <>
struct SchedulingKindRules<ItemKind::habit>
{
    static constexpr bool spansToDueDate = false;
};

template <>
struct SchedulingKindRules<ItemKind::event>
{
    static constexpr bool spansToDueDate = false;
};

template <>
struct SchedulingKindRules<ItemKind::appointment>
{
    static constexpr bool spansToDueDate = false;
};

template <>
struct SchedulingKindRules<ItemKind::odyssey>
{
    static constexpr bool spansToDueDate = true;
};

template <>
struct SchedulingKindRules<ItemKind::reminder>
{
    static constexpr bool spansToDueDate = false;
};
