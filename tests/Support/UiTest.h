#pragma once

#include "QtPrinters.h"
#include "UiEnvironment.h"
#include "WidgetDriver.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

// Pins the program's clock for as long as it lives.
struct PinnedClock
{
    explicit PinnedClock(const QDateTime& now);
    ~PinnedClock();
};

// The fixture of screen tests (UiEnvironment.h says how one is written): the
// clock pinned to now(), then a fresh environment per test.
class UiTest : public testing::Test
{
public:
    // Monday 2 March 2026, 09:30 in Berlin (the test time zone).
    static QDateTime now();

protected:
    UiTest() = default;
    // Screens whose calls go to the server at `backendUrl` (the local backend, a held stand-in).
    explicit UiTest(QUrl backendUrl)
        : ui(std::move(backendUrl))
    { }

    PinnedClock clock { now() };
    UiEnvironment ui;
};
