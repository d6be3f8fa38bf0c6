#pragma once

#include "Support/NoSpecialDays.h"
#include "Support/RunToEnd.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <memory>

inline QCoro::Task<BackendResult<int>> answered(BackendResult<int> count)
{
    co_return count;
}

// An invitation kind that answers at once with the count, or with the error.
inline InvitationSource invitationsAnswering(BackendResult<int> count)
{
    return [count] { return answered(count); };
}

// A main window's state over a throw-away installation, with the invitation
// counts a test hands it.
class MainWindowStateTest : public UiTest
{
protected:
    MainWindowState& state()
    {
        if (!m_state)
            m_state = std::make_unique<MainWindowState>(ui.env(), specialDays, invitationSources);
        return *m_state;
    }

    template <typename Item, typename... Args>
    Item* add(const QString& title, Args&&... args)
    {
        auto* item = ui.context().insert(
            std::make_unique<Item>(QUuid::createUuid(), title, std::forward<Args>(args)...));
        EXPECT_TRUE(ui.context().save().ok());
        return item;
    }
    LocalGoal* goal(const QString& title) { return add<LocalGoal>(title, std::nullopt); }
    LocalTask* task(const QString& title) { return add<LocalTask>(title, std::nullopt); }
    LocalHabit* habit(const QString& title)
    {
        return add<LocalHabit>(title, std::nullopt, HabitType::positive);
    }
    LocalEvent* event(const QString& title)
    {
        return add<LocalEvent>(title, std::nullopt, std::nullopt, std::nullopt);
    }
    LocalOdyssey* odyssey(const QString& title) { return add<LocalOdyssey>(title, std::nullopt); }
    LocalReminder* reminder(const QString& title)
    {
        return add<LocalReminder>(title, now(), std::nullopt, std::nullopt);
    }

    // The app-wide notices, once the window's state listens to them.
    AppNotices& notices()
    {
        state();
        return ui.notifications();
    }
    void save() { EXPECT_TRUE(ui.context().save().ok()); }

    NoSpecialDays specialDays;
    QList<InvitationSource> invitationSources;

private:
    std::unique_ptr<MainWindowState> m_state;
};
