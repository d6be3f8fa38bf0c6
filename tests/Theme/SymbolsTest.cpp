#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"

#include "Veyrune/Theme/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class SymbolsTest : public UiTest
{ };

// The symbols a page draws in its own ink (a row's symbol, a level's dot, a
// kind's symbol, a button's icon) are drawn again when the scheme changes
// while they are shown, so none keeps the ink of the page it was made on.
TEST_F(SymbolsTest, symbolsInThePagesInkFollowASwitchOfSchemeWhileShown)
{
    for (const ColorScheme to : { ColorScheme::Dark, ColorScheme::Light }) {
        SCOPED_TRACE(to == ColorScheme::Dark ? "to dark" : "to light");
        UiEnvironment::useColorScheme(to == ColorScheme::Dark ? ColorScheme::Light : ColorScheme::Dark);
        QWidget screen;
        screen.setAutoFillBackground(true);
        auto* row = new QHBoxLayout(&screen);
        auto* inner = new QWidget(&screen);
        auto* innerRow = new QHBoxLayout(inner);
        innerRow->addWidget(Symbols::inkLabel(QStringLiteral("person.fill"), 16, inner));
        innerRow->addWidget(Symbols::dot(QColor(0x80, 0x80, 0x80), 10, inner));
        innerRow->addWidget(Symbols::label(QStringLiteral("flag.fill"), QColor(0x90, 0x90, 0x90), 16, inner));
        auto* button = new QToolButton(inner);
        button->setAccessibleName(QStringLiteral("Add"));
        button->setAutoRaise(true);
        Symbols::setInkIcon(*button, QStringLiteral("plus.circle.fill"));
        innerRow->addWidget(button);
        row->addWidget(inner);
        Ui::show(screen);
        UiEnvironment::useColorScheme(to);
        Ui::settle();

        const QStringList failures
            = ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint());
        EXPECT_EQ(failures, QStringList());
    }
}

} // namespace
