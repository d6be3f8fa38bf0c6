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
        EXPECT_EQ(periods(), c.shown);
    }
}

} // namespace
