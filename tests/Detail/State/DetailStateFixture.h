#pragma once

#include "Support/UiTest.h"

#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

// A saved goal and a DetailState over it: the shared section states are
// tested on it, the way every kind's screen state hands them its item.
class DetailStateTest : public UiTest
{
protected:
    DetailStateTest()
        : goal(ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt))
    {
        saveAndSettle();
        state = std::make_unique<DetailState>(
            ui.env(), ItemKind::goal, goal->localId(), DetailState::lookupOf<LocalGoal>(ItemKind::goal));
    }

    void saveAndSettle()
    {
        goal->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
    }

    // The goal saved as untouched a minute ago, so a test can see what an edit stamps.
    void markSynced()
    {
        goal->setUpdatedAt(now().addSecs(-60));
        saveAndSettle();
    }

    // A write that came from elsewhere (a pull), saved, with the watchers run.
    template <typename Change>
    void fromOutside(Change change)
    {
        change(*goal);
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
    }

    static QDateTime at(int y, int m, int d, int h = 0, int min = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Europe/Berlin"));
    }

    LocalGoal* goal;
    std::unique_ptr<DetailState> state;
};
