#pragma once

#include "Veyrune/App/SpecialDays.h"

// For windows built in tests: no day is special, so no announcement opens
// over what a test drives.
class NoSpecialDays final : public SpecialDays
{
public:
    using SpecialDays::SpecialDays;

    void checkForSpecialDay() override { }
    void dismiss() override { }
    bool shouldShowModal() const override { return false; }
    std::optional<Day> currentDay() const override { return std::nullopt; }
};
