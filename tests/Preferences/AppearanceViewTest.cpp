#include "Support/UiTest.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/Appearance/AppearancePreferencesView.h"
#include "Veyrune/Preferences/Appearance/ColorOpacityPopover.h"
#include "Veyrune/Preferences/Appearance/ColorSwatch.h"
#include "Veyrune/Preferences/Appearance/GlowColorPreview.h"
#include "Veyrune/Preferences/Appearance/State/AppearanceState.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <algorithm>

// The Appearance tab offscreen: what a fresh install shows, the one open
// Visibility section, and switches, pickers and swatches that store what
// they show.

namespace {

class AppearanceViewTest : public UiTest
{
protected:
    void SetUp() override { Ui::show(view); }

    void toggleSection(const QString& name)
    {
        auto* section = Ui::find<AccordionSection>(view, name);
        QTest::mouseClick(section->findChild<AccordionHeader*>(), Qt::LeftButton);
        Ui::settle();
    }

    bool isOpen(const QString& name) const { return Ui::find<AccordionSection>(view, name)->isExpanded(); }

    AppearancePreferencesView view { ui.env() };
};

TEST_F(AppearanceViewTest, AFreshInstallShowsTheDefaults)
{
    EXPECT_EQ(Ui::find<QComboBox>(view, "themePicker")->currentText(), "System");
    EXPECT_TRUE(Ui::find<ToggleSwitch>(view, AppearanceState::NaturalLanguageKey)->isChecked());
    EXPECT_TRUE(Ui::find<ToggleSwitch>(view, AppearanceState::ManualInputKey)->isChecked());
    EXPECT_EQ(Ui::find<QLabel>(view, "focusBackgroundOpacityPercent")->text(), "70%");
    EXPECT_EQ(Ui::find<QLabel>(view, "glowOpacityPercent")->text(), "80%");
    QStringList swatches;
    for (const ColorSwatch* swatch : view.findChildren<ColorSwatch*>())
        swatches.append(swatch->accessibleName());
    EXPECT_EQ(swatches.size(), 4);
    EXPECT_TRUE(swatches.first().endsWith("blue"));
    EXPECT_EQ(Ui::find<QComboBox>(view, "profile.defaultChartTimeRange")->currentText(), "Week");
    EXPECT_EQ(Ui::find<QComboBox>(view, "profile.defaultChartType")->currentText(), "Bar Chart");
}

TEST_F(AppearanceViewTest, TheSampleTextGlowsInTheChosenColoursWhileItHasTheFocus)
{
    auto* sample = Ui::find<UnstyledTextField>(view, "glowSampleText");
    EXPECT_EQ(sample->placeholderText(), "Sample text");
    auto* glow = Ui::find<GlowColorPreview>(view, "glowColorPreview")->glow();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sample->hasFocus(); })) << "shown, the sample takes the focus";
    EXPECT_TRUE(glow->isActive());
    sample->clearFocus();
    Ui::settle();
    EXPECT_FALSE(glow->isActive());
    sample->setFocus(Qt::TabFocusReason);
    Ui::settle();
    EXPECT_TRUE(glow->isActive());
    QTest::keyClicks(sample, "hello");
    EXPECT_EQ(ui.defaults().string("ui.textEditorGlowColorNames", QStringLiteral("unset")), "unset")
        << "what is typed there is not kept";
    sample->clearFocus();
    Ui::settle();
    EXPECT_FALSE(glow->isActive());
}

TEST_F(AppearanceViewTest, OpeningAVisibilitySectionClosesTheOther)
{
    toggleSection("visibility_goals");
    EXPECT_TRUE(isOpen("visibility_goals"));
    toggleSection("visibility_habits");
    EXPECT_TRUE(isOpen("visibility_habits"));
    EXPECT_FALSE(isOpen("visibility_goals"));
    toggleSection("visibility_habits");
    for (const char* id :
        { "goals", "tasks", "habits", "events", "appointments", "odysseys", "timeTracking" })
        EXPECT_FALSE(isOpen(QStringLiteral("visibility_") + id)) << id;
    toggleSection("cardViewBackgrounds");
    toggleSection("visibility_tasks");
    EXPECT_TRUE(isOpen("cardViewBackgrounds")) << "the background groups keep their own state";
}

TEST_F(AppearanceViewTest, SwitchesAndPickersStoreAtOnce)
{
    toggleSection("visibility_tasks");
    Ui::click(view, "profile.showTaskAccountability");
    EXPECT_EQ(ui.defaults().boolean("profile.showTaskAccountability"), false);
    Ui::click(view, "profile.showTasks");
    EXPECT_EQ(ui.defaults().boolean("profile.showTasks"), false);
    EXPECT_FALSE(ui.defaults().contains("profile.showTaskSteps")) << "the master switch leaves the others";

    auto* theme = Ui::find<QComboBox>(view, "themePicker");
    theme->setCurrentIndex(2);
    Q_EMIT theme->activated(2);
    EXPECT_EQ(ui.defaults().string("profile.theme"), QStringLiteral("dark"));
    auto* range = Ui::find<QComboBox>(view, "profile.defaultChartTimeRange");
    range->setCurrentIndex(3);
    Q_EMIT range->activated(3);
    EXPECT_EQ(ui.defaults().string("profile.defaultChartTimeRange"), QStringLiteral("year"));
}

TEST_F(AppearanceViewTest, APanelColourIsAddedStoredAndRemoved)
{
    toggleSection("cardViewBackgrounds");
    auto* sidebar = Ui::find<QWidget>(view, "panelBackground0");
    EXPECT_EQ(Ui::find<QPushButton>(*sidebar, "chooseImage")->text(), "Choose Image");
    EXPECT_FALSE(Ui::find<QToolButton>(*sidebar, "removeImage")->isVisible());
    EXPECT_FALSE(Ui::find<QWidget>(*sidebar, "imageOpacity")->isVisible());

    const auto addPopover = [&] {
        Ui::click(*sidebar, "addSwatch");
        Ui::settle();
        return Ui::find<ColorOpacityPopover>(view, "addBackgroundColorPopover");
    };
    ColorOpacityPopover* add = addPopover();
    EXPECT_EQ(add->windowTitle(), "Add Background Color");
    ui.prompter.answerColor(QColor(0x3A, 0x7B, 0xFF));
    Ui::click(*add, "selectColor");
    ASSERT_TRUE(QTest::qWaitFor([&] { return add->color() == QColor(0x3A, 0x7B, 0xFF); }));
    auto* opacity = Ui::find<QSlider>(*add, "newColorOpacity");
    QTest::keyClick(opacity, Qt::Key_Right);
    EXPECT_EQ(Ui::find<QLabel>(*add, "newColorOpacityPercent")->text(), "55%") << "it moves by 0.05";
    Ui::click(*add, "addColor");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar->findChildren<ColorSwatch*>().size() == 1; }));
    EXPECT_EQ(sidebar->findChildren<ColorSwatch*>().first()->accessibleName(), "#3a7bff, 55%");
    const QString stored = ui.defaults().string("ui.sidebarBackgroundColors", QString());
    EXPECT_EQ(ThemeManager::decodeColors(stored), (QList { ColorWithOpacity { "#3A7BFF", 0.55 } }));

    add = addPopover();
    EXPECT_EQ(add->color(), QColor(0x3A, 0x7B, 0xFF)) << "the picked colour stays";
    EXPECT_EQ(add->opacity(), 0.5) << "the opacity is back to half";
    Ui::click(*add, "cancelColor");
    Ui::settle();
    EXPECT_EQ(sidebar->findChildren<ColorSwatch*>().size(), 1) << "a cancel adds nothing";
    EXPECT_EQ(Ui::find<QLabel>(*sidebar, "colorOpacity0Percent")->text(), "55%")
        << "the stored opacity, not the slider's nearest step";

    ColorSwatch* swatch = sidebar->findChildren<ColorSwatch*>().first();
    Ui::click(*swatch, swatch->rect().center());
    Ui::settle();
    auto* adjust = Ui::find<ColorOpacityPopover>(view, "adjustOpacityPopover");
    EXPECT_EQ(Ui::find<QLabel>(*adjust, "popoverColorName")->text(), "#3a7bff");
    EXPECT_EQ(Ui::find<QLabel>(*adjust, "popoverOpacityPercent")->text(), "55%");
    QTest::keyClick(Ui::find<QSlider>(*adjust, "adjustedOpacity"), Qt::Key_Left);
    EXPECT_EQ(view.state().panel(BackgroundImagePanel::Sidebar).colors.first().opacity, 0.5);
    EXPECT_EQ(Ui::find<QLabel>(*adjust, "popoverOpacityPercent")->text(), "50%")
        << "the percentage beside the name follows the slider";
    Ui::click(*adjust, "opacityDone");
    Ui::settle();

    auto* row = Ui::find<QSlider>(*sidebar, "colorOpacity0");
    row->setValue(7);
    EXPECT_EQ(view.state().panel(BackgroundImagePanel::Sidebar).colors.first().opacity, 0.7);
    EXPECT_EQ(Ui::find<QSlider>(*sidebar, "colorOpacity0"), row) << "the slider stays while it is moved";
    EXPECT_EQ(Ui::find<QLabel>(*sidebar, "colorOpacity0Percent")->text(), "70%");
    swatch = sidebar->findChildren<ColorSwatch*>().first();
    EXPECT_NEAR(swatch->color().alphaF(), 0.7, 0.01) << "the swatch is drawn at its new opacity";
    EXPECT_EQ(swatch->accessibleName(), "#3a7bff, 70%");

    QTest::keyClick(sidebar->findChildren<ColorSwatch*>().first(), Qt::Key_Delete);
    Ui::settle();
    EXPECT_TRUE(sidebar->findChildren<ColorSwatch*>().isEmpty());
    EXPECT_EQ(
        ThemeManager::decodeColors(ui.defaults().string("ui.sidebarBackgroundColors", QString())).size(), 0);
}

// Every opacity block stands its percentage 8 below the slider's row, the
// glow's two and the panel colour's add popover alike.
TEST_F(AppearanceViewTest, EachOpacityPercentStands8BelowItsSlider)
{
    const auto gapUnder = [](QWidget& scope, const QString& name) {
        auto* slider = Ui::find<QSlider>(scope, name);
        auto* percent = Ui::find<QLabel>(scope, name + "Percent");
        QWidget* block = slider->parentWidget();
        int rowBottom = slider->geometry().bottom();
        for (const QWidget* child : block->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != percent && child->isVisible())
                rowBottom = std::max(rowBottom, child->geometry().bottom());
        }
        return percent->geometry().top() - rowBottom - 1;
    };
    for (const char* name : { "focusBackgroundOpacity", "glowOpacity" })
        EXPECT_EQ(gapUnder(view, name), 8) << name;

    toggleSection("cardViewBackgrounds");
    Ui::click(*Ui::find<QWidget>(view, "panelBackground0"), "addSwatch");
    Ui::settle();
    auto* add = Ui::find<ColorOpacityPopover>(view, "addBackgroundColorPopover");
    EXPECT_EQ(gapUnder(*add, "newColorOpacity"), 8) << "the add popover's opacity";
}

} // namespace
