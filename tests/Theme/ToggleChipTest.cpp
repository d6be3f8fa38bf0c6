#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"

#include "Veyrune/Theme/ToggleChip.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class ToggleChipTest : public UiTest
{
protected:
    ToggleChipTest()
    {
        stage.setAutoFillBackground(true);
        auto* row = new QHBoxLayout(&stage);
        row->addWidget(before);
        row->addWidget(chip);
        Ui::show(stage);
    }

    QImage picture() { return Ui::render(stage); }
    QPoint inStage(QPoint point) const { return chip->mapTo(&stage, point); }

    QWidget stage;
    QPushButton* before = new QPushButton(QStringLiteral("Before"), &stage);
    ToggleChip* chip = new ToggleChip(QStringLiteral("Mo"), ToggleChip::Shape::pill, &stage);
};

TEST_F(ToggleChipTest, aClickTogglesAndTheAccessibilityBusHearsTheState)
{
    QSignalSpy toggled(chip, &QAbstractButton::toggled);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(chip);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), u"Mo");
    EXPECT_TRUE(node->state().checkable);
    EXPECT_FALSE(node->state().checked);

    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_TRUE(chip->isChecked());
    EXPECT_TRUE(node->state().checked);
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_FALSE(chip->isChecked());
    EXPECT_FALSE(node->state().checked);
    EXPECT_EQ(toggled.count(), 2);
}

TEST_F(ToggleChipTest, tabReachesItSpaceTogglesAndOnlyTheKeyboardLeavesARing)
{
    before->setFocus(Qt::OtherFocusReason);
    const QImage plain = picture();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(chip->hasFocus());
    EXPECT_TRUE(chip->showsFocusRing());
    EXPECT_NE(picture(), plain) << "a chip reached by Tab shows where the focus is";
    QTest::keyClick(chip, Qt::Key_Space);
    EXPECT_TRUE(chip->isChecked());
    QTest::keyClick(chip, Qt::Key_Space);
    EXPECT_FALSE(chip->isChecked());

    // Focus that a click or the screen gave paints nothing: it would read as a second choice.
    for (const Qt::FocusReason reason : { Qt::MouseFocusReason, Qt::OtherFocusReason }) {
        before->setFocus(Qt::OtherFocusReason);
        chip->setFocus(reason);
        ASSERT_TRUE(chip->hasFocus());
        EXPECT_FALSE(chip->showsFocusRing()) << int(reason);
        EXPECT_EQ(picture(), plain) << int(reason);
    }
    QTest::keyClick(chip, Qt::Key_Space);
    EXPECT_TRUE(chip->showsFocusRing()) << "a key pressed on the chip is keyboard use";
    QTest::mousePress(chip, Qt::LeftButton);
    EXPECT_FALSE(chip->showsFocusRing()) << "the mouse takes the ring away again";
    QTest::mouseRelease(chip, Qt::LeftButton);
}

TEST_F(ToggleChipTest, theShapeIsTheOneAskedFor)
{
    struct Case
    {
        ToggleChip::Shape shape;
        bool roundEndsFilled; // points just inside a pill's rounded ends, outside a centred circle
        bool cornersFilled; // a point inside a tile's small rounded corner, outside a pill's round end
    };
    for (const Case& c :
        { Case { ToggleChip::Shape::pill, true, false }, Case { ToggleChip::Shape::circle, false, false },
            Case { ToggleChip::Shape::tile, true, true } }) {
        ToggleChip shaped(QString(), c.shape);
        shaped.setCornerRadius(6);
        shaped.setChecked(true);
        shaped.resize(60, 36);
        const QImage painted = Ui::render(shaped);
        const QRgb fill = shaped.fill().rgb();
        const QRgb ground = shaped.palette().color(QPalette::Window).rgb();
        EXPECT_EQ(painted.pixelColor(30, 30).rgb(), fill) << "the middle is filled either way";
        EXPECT_EQ(painted.pixelColor(0, 0).rgb(), ground) << "corners stay clear either way";
        for (const QPoint nearTheEnds : { QPoint(3, 18), QPoint(14, 4), QPoint(56, 18) })
            EXPECT_EQ(painted.pixelColor(nearTheEnds).rgb(), c.roundEndsFilled ? fill : ground)
                << int(c.shape) << " at " << nearTheEnds.x() << "," << nearTheEnds.y();
        EXPECT_EQ(painted.pixelColor(4, 4).rgb(), c.cornersFilled ? fill : ground) << int(c.shape);
    }
}

// Yellow and mint are unreadable as text on light pages unless shaded, and a
// scheme switch must re-shade what is already shown.
TEST_F(ToggleChipTest, textAndEdgeReadInBothSchemesThroughALiveSwitch)
{
    chip->setFixedSize(80, 36);
    stage.resize(stage.sizeHint().expandedTo(QSize(200, 60)));
    // An inked chip's hue is the page's words, whatever hue it was given.
    for (const auto& [look, hue] : { std::pair { ToggleChip::Chosen::tinted, QColor() },
             std::pair { ToggleChip::Chosen::tinted, QColor(QStringLiteral("#ffcc00")) },
             std::pair { ToggleChip::Chosen::tinted, QColor(QStringLiteral("#00c7be")) },
             std::pair { ToggleChip::Chosen::inked, QColor(QStringLiteral("#ffcc00")) } }) {
        chip->setChosenLook(look);
        chip->setHue(hue);
        QColor lightFill;
        for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark, ColorScheme::Light }) {
            UiEnvironment::useColorScheme(scheme);
            for (const bool checked : { false, true }) {
                chip->setChecked(checked);
                Ui::settle();
                const std::string what = hue.name().toStdString()
                    + (look == ToggleChip::Chosen::inked ? " inked" : "")
                    + (scheme == ColorScheme::Dark ? " dark" : " light")
                    + (checked ? " checked" : " unchecked");
                const QColor ground = stage.palette().color(QPalette::Window);
                const QImage shown = picture();
                const QRect whole(inStage(QPoint()), chip->size());
                EXPECT_EQ(shown.pixelColor(whole.center().x(), whole.bottom() - 6).rgb(), chip->fill().rgb())
                    << what << ": the chip paints the colours of the palette in force";
                EXPECT_GE(
                    ScreenChecks::strongestContrast(shown, whole.adjusted(14, 8, -14, -8), chip->fill()), 4.5)
                    << what << ": the text";
                const QRect acrossTheEdge(whole.center().x(), whole.top() - 2, 1, 5);
                EXPECT_GE(ScreenChecks::strongestContrast(shown, acrossTheEdge, ground), 3.0)
                    << what << ": the edge";
                if (checked && scheme == ColorScheme::Light)
                    lightFill = chip->fill();
                if (checked && scheme == ColorScheme::Dark) {
                    EXPECT_NE(chip->fill(), lightFill) << what;
                }
            }
        }
    }
}

// A mood is only a symbol: it must read on the chosen tint as a word would.
TEST_F(ToggleChipTest, aSymbolIsDrawnInTheTextsReadableShade)
{
    ToggleChip mood(QString(), ToggleChip::Shape::pill);
    mood.setSymbol(QStringLiteral("sun.max.fill"), 22);
    mood.setHue(QColor(QStringLiteral("#ffcc00")));
    mood.setChecked(true);
    EXPECT_GE(mood.sizeHint().height(), 22);
    mood.resize(80, 36);
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        const QImage painted = Ui::render(mood);
        EXPECT_GE(ScreenChecks::strongestContrast(painted, QRect(29, 7, 22, 22), mood.fill()), 4.5)
            << (scheme == ColorScheme::Dark ? "dark" : "light");
    }
}

// "Not Started" is chosen in grey: its words must not fade to a grey that
// reads as switched off beside the unchosen chips' words.
TEST_F(ToggleChipTest, aChosenGreyChipsWordsReadAsStronglyAsAnUnchosenChips)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        ToggleChip grey(QStringLiteral("Not Started"), ToggleChip::Shape::pill);
        grey.setHue(QColor(QStringLiteral("#8e8e93")));
        grey.setChecked(true);
        ToggleChip other(QStringLiteral("Not Started"), ToggleChip::Shape::pill);
        for (ToggleChip* each : { &grey, &other })
            each->resize(each->sizeHint());
        const QRect words = QRect(QPoint(), grey.size()).adjusted(12, 6, -12, -6);
        const double chosen = ScreenChecks::strongestContrast(Ui::render(grey), words, grey.fill());
        const double unchosen = ScreenChecks::strongestContrast(Ui::render(other), words, other.fill());
        EXPECT_GE(chosen, 0.8 * unchosen) << (scheme == ColorScheme::Dark ? "dark" : "light");
    }
}

} // namespace
