#include "Support/UiTest.h"

#include "Veyrune/Theme/PopoverFrame.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

// A popover opened from a button closes on a second click of that button, as
// a menu does.
namespace {

class PopoverFrameTest : public UiTest
{
protected:
    PopoverFrameTest()
    {
        auto* column = new QVBoxLayout(&window);
        opener->setObjectName(QStringLiteral("opener"));
        column->addWidget(opener);
        column->addStretch(1);
        QObject::connect(opener, &QPushButton::clicked, &window, [this] {
            ++opens;
            popover = new PopoverFrame(&window);
            popover->setAttribute(Qt::WA_DeleteOnClose);
            auto* content = new QVBoxLayout(popover);
            content->addWidget(new QLabel(QStringLiteral("Inside"), popover));
            popover->placeBeside(PopoverFrame::globalRect(*opener), PopoverPlacement::Alignment::Leading);
            popover->show();
        });
        const QRect screen = window.screen()->availableGeometry();
        window.setGeometry(screen.left() + 40, screen.top() + 40, 300, 400);
        Ui::show(window);
    }

    // A press and release where a user's pointer would make them, through the
    // window system, so that an open popover sees the press first; what the
    // press sets off runs before the release comes, as it does for a user.
    void clickOnScreen(const QWidget& target)
    {
        QWindow* handle = window.windowHandle();
        const QPoint at = handle->mapFromGlobal(target.mapToGlobal(target.rect().center()));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        Ui::settle();
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
        Ui::settle();
    }

    bool popoverShown() const { return popover && popover->isVisible(); }

    QWidget window;
    QPushButton* opener = new QPushButton(QStringLiteral("Open"), &window);
    QPointer<PopoverFrame> popover;
    int opens = 0;
};

TEST_F(PopoverFrameTest, ASecondClickOnItsButtonClosesItWithoutOpeningItAgain)
{
    clickOnScreen(*opener);
    ASSERT_TRUE(Ui::waitUntil([&] { return popoverShown(); }));
    clickOnScreen(*opener);
    EXPECT_TRUE(Ui::waitUntil([&] { return !popoverShown(); }));
    EXPECT_EQ(opens, 1) << "the closing press reached the button and opened it again";

    // The next click is an ordinary one again and opens it.
    clickOnScreen(*opener);
    EXPECT_TRUE(Ui::waitUntil([&] { return popoverShown(); }));
    EXPECT_EQ(opens, 2);
}

// A popover that keeps a least width of its own (its layout then sets none)
// and whose content is wider than two thirds of the screen is as wide as its
// content, not cut at its side.
TEST(PopoverFrameSize, AWidePopoverIsAsWideAsItsContent)
{
    QWidget window;
    const int wide = window.screen()->availableGeometry().width() * 3 / 4;
    PopoverFrame popover(&window);
    popover.setMinimumWidth(320);
    auto* content = new QVBoxLayout(&popover);
    auto* row = new QWidget(&popover);
    row->setMinimumSize(wide, 40);
    content->addWidget(row);
    popover.placeBeside(QRect(20, 20, 40, 20), PopoverPlacement::Alignment::Leading);
    EXPECT_GE(popover.width(), popover.sizeHint().width());
    EXPECT_GT(popover.width(), wide);
}

// A popover fades in as it opens, each time it opens, and closes at once.
TEST(PopoverFrameLook, APopoverFadesInAsItOpensAndClosesAtOnce)
{
    QWidget window;
    window.show();
    PopoverFrame popover(&window);
    auto* content = new QVBoxLayout(&popover);
    content->addWidget(new QLabel(QStringLiteral("Inside"), &popover));
    for (int opening = 0; opening < 2; ++opening) {
        popover.placeBeside(QRect(20, 20, 40, 20), PopoverPlacement::Alignment::Leading);
        popover.show();
        EXPECT_EQ(popover.windowOpacity(), 0.0) << "it starts clear";
        EXPECT_TRUE(Ui::waitUntil([&] { return popover.windowOpacity() == 1.0; }));
        popover.hide();
        EXPECT_FALSE(popover.isVisible());
    }
}

} // namespace
