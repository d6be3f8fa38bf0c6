#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names a parameterised test after its case's `name` text, so that a failure
// reads "…/skipped_time_moves_to_the_next_existing_time" rather than a number.
struct CaseName
{
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    }
};
