#include "Support/NoSpecialDays.h"
#include "Support/UiTest.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailScreens.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickEntry/NaturalLanguageInputPanel.h"
#include "Veyrune/Shell/MainWindowParts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Quick Entry in the program's own main window: the sidebar's button slides
// the panel up, a typed sentence is stored, and the panel goes.
namespace {

class QuickEntryWindowTest : public UiTest
{
protected:
    NoSpecialDays days;
    DetailScreens screens;
    AdminModeManager admin { ui.env().backend, ui.defaults() };
    HolidayPreferencesManager holidays { ui.defaults() };
};

TEST_F(QuickEntryWindowTest, QuickEntryCreatesTheTypedItemAndCloses)
{
    ContentView view(ui.env(), days, {}, mainWindowParts(screens, admin, holidays, {}), {});
    view.resize(1100, 700);
    Ui::show(view);
    Ui::settle();
    EXPECT_FALSE(view.findChild<NaturalLanguageInputPanel*>());
    QTest::mouseClick(Ui::find<QPushButton>(view, QStringLiteral("quickEntryButton")), Qt::LeftButton);
    Ui::settle();
    auto* panel = view.findChild<NaturalLanguageInputPanel*>();
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_LE(panel->geometry().bottom(), view.rect().bottom()) << "on the window's foot";
    QTest::keyClicks(panel->field(), QStringLiteral("Buy milk tomorrow"));
    QTest::mouseClick(Ui::find<QPushButton>(*panel, QStringLiteral("createFromSentence")), Qt::LeftButton);
    Ui::settle();
    auto tasks = ui.context().fetch<LocalTask>();
    ASSERT_TRUE(tasks.ok());
    ASSERT_EQ(tasks.value().size(), 1);
    EXPECT_EQ(tasks.value()[0]->title(), u"Buy milk");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.findChild<NaturalLanguageInputPanel*>(); }));
    EXPECT_FALSE(view.state().showsNaturalLanguagePanel());
}

} // namespace
