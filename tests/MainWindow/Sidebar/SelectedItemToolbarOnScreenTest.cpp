#include "Support/NoSpecialDays.h"
#include "Support/SampleData.h"
#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"
#include "Support/XDisplay.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Sidebar/SelectedItemToolbar.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"

#include <QTest>
#include <QToolButton>

// The selected item's toolbar on a real X display while the scheme changes
// under it, both ways: what the display shows of each symbol stands out from
// the bar in every scheme, without the selection changing in between.
namespace {

class SelectedItemToolbarOnScreenTest : public UiTest
{
protected:
    void SetUp() override
    {
        if (!XDisplay::missing().isEmpty())
            GTEST_SKIP() << "The toolbar is measured on an X display; " << XDisplay::missing().toStdString();
        UiEnvironment::useColorScheme(ColorScheme::Light);
        items = SampleData::fillEveryKind(ui.context());
        const SidebarFactory withSidebar
            = [this](MainWindowState& state, QWidget* parent) { return new Sidebar(state, admin, parent); };
        view = std::make_unique<ContentView>(
            ui.env(), days, QList<InvitationSource> {}, ContentView::Parts { withSidebar, nullptr }, [] {});
        view->resize(1100, 900);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->state().select(ItemKind::goal, items.goals[0]->localId());
        Ui::settle();
    }
    void TearDown() override { UiEnvironment::useColorScheme(ColorScheme::Light); }

    SampleData::Items items;
    NoSpecialDays days;
    AdminModeManager admin { ui.backend(), ui.defaults() };
    std::unique_ptr<ContentView> view;
};

// Symbols are held to the 3:1 of marks a user must see, measured on the
// pixels the display shows of each button against the bar's own colour.
TEST_F(SelectedItemToolbarOnScreenTest, ItsSymbolsFollowTheSchemeBothWays)
{
    auto* toolbar = view->findChild<SelectedItemToolbar*>(QStringLiteral("selectedItemToolbar"));
    ASSERT_NE(toolbar, nullptr);
    const QStringList buttons { SelectedItemToolbar::nameOf(ToolbarAction::Kind::notes),
        SelectedItemToolbar::nameOf(ToolbarAction::Kind::files), QStringLiteral("settingsMenuButton") };
    const struct
    {
        const char* step;
        ColorScheme scheme;
    } steps[] = { { "light", ColorScheme::Light }, { "to dark", ColorScheme::Dark },
        { "back to light", ColorScheme::Light } };
    for (const auto& [step, scheme] : steps) {
        SCOPED_TRACE(step);
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        const QImage shown = toolbar->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const QColor bar = toolbar->palette().color(toolbar->backgroundRole());
        for (const QString& name : buttons) {
            SCOPED_TRACE(name.toStdString());
            auto* button = toolbar->findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isVisible());
            const QRect area(button->mapTo(toolbar, QPoint()) * ratio, button->size() * ratio);
            EXPECT_GE(ScreenChecks::strongestContrast(shown, area, bar), ScreenChecks::EdgeRatio);
        }
        EXPECT_EQ(ScreenChecks::lowContrast(*toolbar, shown, ratio, QPoint()), QStringList());
    }
}

} // namespace
