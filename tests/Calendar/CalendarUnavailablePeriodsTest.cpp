#include "Support/StoredPeriodLists.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The calendar's unavailable periods come from the stored list; a list it
// cannot read leaves the periods it read before on the grid.
namespace {

const QTimeZone berlin("Europe/Berlin");

TEST(CalendarUnavailablePeriods, AnUnreadableListKeepsThePeriodsReadBefore)
{
    QTemporaryDir dir;
    auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
    ASSERT_TRUE(opened.ok());
    const std::unique_ptr<ModelContainer> container = std::move(opened).value();
    UserDefaults settings { dir.filePath(QStringLiteral("settings.json")) };
    CalendarScreenState state(container->mainContext(), settings);
    state.setCalendar(Qt::Monday, berlin);
    state.setViewMode(CalendarViewMode::day);
    state.setSelectedDate(QDateTime(QDate(2026, 3, 4), QTime(12, 0), berlin));
    // The periods shown on the day in view (its range reaches into its neighbours).
    const auto periods = [&] {
        state.rebuild();
        QStringList shown;
        for (const CalendarEventItem& item : state.items())
            if (item.itemCase() == CalendarEventItem::Case::unavailableBlock
                && item.startDate().toTimeZone(berlin).date() == QDate(2026, 3, 4))
                shown.append(item.title());
        return shown;
    };
    expectTheLastReadablePeriodsShown(settings, periods);
}

} // namespace
