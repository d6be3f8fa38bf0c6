#include "GoalFixture.h"

#include "Support/UiTest.h"

#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Models/LocalGoal.h"

namespace {

class GoalDetailScreen : public UiTest
{ };

TEST_F(GoalDetailScreen, Opens)
{
    LocalGoal* goal = GoalFixture::full(ui.context());
    GoalDetail screen(ui.env(), goal->localId(), GoalFixture::partners());
    screen.resize(860, 1200);
    Ui::show(screen);
}

} // namespace
