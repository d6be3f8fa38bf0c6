#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

namespace {

class VeyruneStyleTest : public UiTest
{ };

TEST_F(VeyruneStyleTest, scrollBarsAreThinWithoutArrows)
{
    ASSERT_TRUE(qobject_cast<VeyruneStyle*>(QApplication::style()));
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 900);
    bar.setPageStep(100);
    bar.resize(bar.sizeHint().width(), 400);
    EXPECT_EQ(bar.sizeHint().width(), 10);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = 450;
    QStyle* style = bar.style();
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar).isEmpty());
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar).isEmpty());
    const QRect handle
        = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(handle.height(), 40) << "a tenth of the track for a tenth of the range";
    EXPECT_NEAR(handle.center().y(), 200, 1) << "half way down at half the range";
}

// Fusion drew unticked boxes black on near-black and progress tracks in the
// page's own shade in the dark scheme; a switch of scheme re-shades what is
// already on screen.
TEST_F(VeyruneStyleTest, boxEdgesAndTracksStandOutInBothSchemesAfterALiveSwitch)
{
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    auto* box = new QCheckBox(QStringLiteral("Remind me early"), &screen);
    column->addWidget(box);
    auto* bar = new QProgressBar(&screen);
    bar->setAccessibleName(QStringLiteral("Steps done"));
    bar->setTextVisible(false);
    bar->setValue(30);
    column->addWidget(bar);
    Ui::show(screen);

    for (const ColorScheme scheme : { ColorScheme::Dark, ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        const QImage picture = Ui::render(screen, 2.0);
        EXPECT_EQ(ScreenChecks::lowContrast(screen, picture, 2.0, QPoint()), QStringList());

        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QRect inPicture((box->mapTo(&screen, indicator.topLeft())) * 2, indicator.size() * 2);
        EXPECT_GE(
            ScreenChecks::strongestContrast(picture, inPicture, screen.palette().color(QPalette::Window)),
            3.0)
            << (scheme == ColorScheme::Dark ? "dark" : "light");
    }
}

// A filled button is its hue deepened under white words, in both schemes and
// whatever hue it is given; a card button is a quiet patch whose edge stands
// out from the page. The picture, not the code, is what is measured.
TEST_F(VeyruneStyleTest, filledAndCardButtonsReadOnBothSchemes)
{
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    auto* create = new QPushButton(QStringLiteral("Create"), &screen);
    ButtonLook::setFilled(*create, QColor(0xFF, 0xCC, 0x00));
    column->addWidget(create);
    // A light button on a dark toast: its words take the toast's colour.
    auto* onToast = new QPushButton(QStringLiteral("Start Break"), &screen);
    ButtonLook::setFilled(*onToast, Qt::white, ButtonLook::Shape::rounded, QColor(0x1E, 0x3A, 0x8A));
    column->addWidget(onToast);
    auto* option = new QPushButton(&screen);
    option->setAccessibleName(QStringLiteral("2 Blocks"));
    option->setMinimumHeight(40);
    ButtonLook::setCard(*option);
    column->addWidget(option);
    auto* worded = new QPushButton(QStringLiteral("Goal"), &screen);
    worded->setMinimumWidth(240);
    ButtonLook::setCard(*worded);
    column->addWidget(worded);
    Ui::show(screen);

    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        const QImage picture = Ui::render(screen, 2.0);
        const QColor page = screen.palette().color(QPalette::Window);

        const QRect filled(create->geometry().topLeft() * 2, create->size() * 2);
        const QColor fill = picture.pixelColor(filled.left() + 8, filled.center().y());
        EXPECT_EQ(fill.name(), ReadableColor::against(QColor(0xFF, 0xCC, 0x00), Qt::white).name())
            << "the yellow is deepened";
        EXPECT_GE(ScreenChecks::strongestContrast(picture, filled.adjusted(8, 8, -8, -8), fill), 4.5)
            << "the words read on the fill";

        const QRect light(onToast->geometry().topLeft() * 2, onToast->size() * 2);
        EXPECT_EQ(picture.pixelColor(light.left() + 8, light.center().y()).name(), u"#ffffff")
            << "a fill its words already read on is kept";
        EXPECT_GE(ScreenChecks::strongestContrast(picture, light.adjusted(8, 8, -8, -8), Qt::white), 4.5);

        const QRect card(option->geometry().topLeft() * 2, option->size() * 2);
        const QColor inside = picture.pixelColor(card.center());
        EXPECT_NE(inside, page) << "the card is a patch of its own";
        const QRect edge(card.left(), card.center().y(), 3, 1);
        EXPECT_GE(ScreenChecks::strongestContrast(picture, edge, page), 3.0) << "its edge stands out";

        const QRect words(worded->geometry().topLeft() * 2, worded->size() * 2);
        const QColor patch = picture.pixelColor(words.right() - 8, words.center().y());
        const QRect leading = words.adjusted(8, 8, -words.width() / 2, -8);
        const QRect trailing = words.adjusted(words.width() / 2, 8, -8, -8);
        EXPECT_GE(ScreenChecks::strongestContrast(picture, leading, patch), 4.5)
            << "its words start at its leading edge";
        EXPECT_LT(ScreenChecks::strongestContrast(picture, trailing, patch), 1.2) << "and not in its middle";
    }
}

// Only the keyboard rings a filled button, outside its patch; a click leaves none.
TEST_F(VeyruneStyleTest, aFilledButtonIsRingedOnlyFromTheKeyboard)
{
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    auto* before = new QPushButton(QStringLiteral("Clear"), &screen);
    column->addWidget(before);
    auto* create = new QPushButton(QStringLiteral("Create"), &screen);
    ButtonLook::setFilled(*create);
    column->addWidget(create);
    Ui::show(screen);
    const auto corner = [&] {
        const QImage picture = Ui::render(screen, 2.0);
        return picture.pixelColor(create->geometry().left() * 2 + 2, create->geometry().center().y() * 2);
    };
    const QColor plain = corner();

    QTest::mouseClick(create, Qt::LeftButton);
    Ui::settle();
    EXPECT_EQ(corner(), plain) << "a click leaves no ring";

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    Ui::settle();
    ASSERT_TRUE(create->hasFocus());
    EXPECT_NE(corner(), plain) << "Tab rings it";
}

} // namespace
