#pragma once

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/State/ItemDetailActions.h"

#include <optional>

struct AppEnvironment;
struct CalendarSources;
struct TimeTrackingItem;

// What the sheet of a tapped calendar item reads and writes: the actions on
// the record behind the item (worked out when the sheet opens and again after
// every save while it stays open), the timer of
// its goal or task, what its time tracking shows, and the check, which marks
// a task done or records a goal's units. The goal or task is looked up again
// at each press: it may have gone while the sheet was open.
class CalendarItemDetailState
{
public:
    CalendarItemDetailState(
        const CalendarEventItem& item, const CalendarSources& sources, AppEnvironment& env);

    const ItemDetailActions& actions() const { return m_actions; }
    // Works the actions out again from the sources and the store as they are
    // now (a note read, the record changed or deleted by a sync); whether
    // they changed.
    bool refresh();

    // Stops the running timer, or starts the goal's or task's.
    void toggleTimer();
    // The goal or task for its time tracking; none once it is gone.
    std::optional<TimeTrackingItem> timeTracking() const;

    // Whether the check asks how many of the goal's own units were done.
    bool checkAsksForAmount() const;
    // The check of a task; a goal records one unit, or the typed amount
    // (a whole number of 1 or more). The words of a failure, none on success.
    std::optional<QString> check();
    std::optional<QString> checkAmount(const QString& typed);

private:
    std::optional<QString> logGoalUnits(qint64 count);

    ItemDetailActions actionsNow() const;

    CalendarEventItem m_item;
    const CalendarSources& m_sources;
    AppEnvironment& m_env;
    ItemDetailActions m_actions;
    StoreWrite m_writer;
};
