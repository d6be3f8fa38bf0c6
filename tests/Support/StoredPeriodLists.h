#pragma once

#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

// Stores, one after another, the unavailable-period lists a device may meet (readable ones, forms it
// cannot read, the empty list, none at all) and checks after each that `shown` lists what a reader
// keeping the last readable list shows: an unreadable list leaves the periods read before, a
// readable one replaces them, and a removed one (the account signed out) leaves none.
inline void expectTheLastReadablePeriodsShown(
    UserDefaults& settings, const std::function<QStringList()>& shown)
{
    const struct
    {
        const char* name;
        const char* stored;
        QStringList shown;
    } cases[] = {
        { "readable",
            R"([{"id":"6c1d1b8e-4d0b-4a59-9d38-1f0a4f4f7f01","label":"Lunch","startTime":"12:00",)"
            R"("endTime":"13:00","days":[]}])",
            { "Lunch" } },
        { "a period without its days",
            R"([{"id":"6c1d1b8e-4d0b-4a59-9d38-1f0a4f4f7f02","label":"Gym",)"
            R"("startTime":"18:00","endTime":"19:00"}])",
            { "Lunch" } },
        { "not a list", R"({"label":"Gym"})", { "Lunch" } },
        { "not JSON", "Lunch at noon", { "Lunch" } },
        { "empty", "[]", {} },
        { "readable again",
            R"([{"id":"6c1d1b8e-4d0b-4a59-9d38-1f0a4f4f7f03","label":"Nap","startTime":"14:00",)"
            R"("endTime":"15:00","days":[]}])",
            { "Nap" } },
        { "removed", nullptr, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            settings.set(QStringLiteral("profile.unavailableBlocks"), QByteArray(c.stored));
        else
            settings.remove(QStringLiteral("profile.unavailableBlocks"));
        EXPECT_EQ(shown(), c.shown);
    }
}
