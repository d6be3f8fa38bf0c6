#include "Support/UiTest.h"

#include "Veyrune/Theme/MenuChip.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class MenuChipTest : public UiTest
{ };

// The chip opens its menu under itself from a click and from Space, and
// only keyboard use draws its ring.
TEST_F(MenuChipTest, aClickOrSpaceOpensTheMenuUnderTheChipAndOnlyTheKeyboardRingsIt)
{
    QWidget screen;
    auto* column = new QVBoxLayout(&screen);
    auto* before = new QPushButton(QStringLiteral("Before"), &screen);
    column->addWidget(before);
    auto* chip = new MenuChip(QStringLiteral("durationMenu"), &screen);
    chip->setText(QStringLiteral("1h"));
    chip->setAccessibleName(QStringLiteral("Duration"));
    QString chosen;
    for (const QString& length : { QStringLiteral("30m"), QStringLiteral("1h") })
        chip->menu()->addAction(length, chip, [&chosen, length] { chosen = length; });
    column->addWidget(chip);
    Ui::show(screen);
    QMenu& menu = *chip->menu();

    QTest::mouseClick(chip, Qt::LeftButton);
    ASSERT_TRUE(Ui::waitUntil([&] { return menu.isVisible(); })) << "a click opens the menu";
    EXPECT_GE(menu.geometry().top(), chip->mapToGlobal(QPoint(0, chip->height())).y() - 1)
        << "under the chip";
    EXPECT_FALSE(chip->showsFocusRing()) << "a click leaves no ring";
    EXPECT_TRUE(chip->isOpen()) << "the chevron points up while the menu shows";
    menu.actions().first()->trigger();
    menu.hide();
    EXPECT_EQ(chosen, u"30m");
    EXPECT_FALSE(chip->isOpen()) << "and down again once it has closed";

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(chip->hasFocus());
    EXPECT_TRUE(chip->showsFocusRing()) << "Tab rings it";
    QTest::keyClick(chip, Qt::Key_Space);
    EXPECT_TRUE(Ui::waitUntil([&] { return menu.isVisible(); })) << "Space opens the menu";
    menu.hide();
}

// A chip is as wide as its words however their width falls between pixels
// ("1.5h" lost the foot of its "h"), at the sizes the screens give it.
TEST_F(MenuChipTest, theWordsFitWhateverTheirWidth)
{
    const int chrome = 2 * 12 + 6 + 8; // the padding either side, the gap and the chevron
    for (const qreal points : { 9.0, 10.5, 12.0 }) {
        for (const QString& words : { QStringLiteral("1.5h"), QStringLiteral("Not Set"),
                 QStringLiteral("Evening"), QStringLiteral("No Split"), QStringLiteral("2.5h") }) {
            MenuChip chip(QStringLiteral("menu"));
            QFont font = chip.font();
            font.setPointSizeF(points);
            chip.setFont(font);
            chip.setText(words);
            EXPECT_GE(chip.sizeHint().width() - chrome, QFontMetricsF(font).horizontalAdvance(words))
                << words.toStdString() << " at " << points;
        }
    }
}

} // namespace
