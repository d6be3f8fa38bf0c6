#include "Support/UiTest.h"

#include "Veyrune/Theme/AnchoredMenu.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

// A button's menu opens under it, lined up with the button's edge that faces
// the window's middle, above it without room below, and always on the screen.
namespace {

class AnchoredMenuTest : public UiTest
{
protected:
    AnchoredMenuTest()
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(left);
        row->addStretch(1);
        row->addWidget(right);
        for (const char* entry : { "Settings", "Glow Visuals", "Timeline View", "Sign Out" })
            menu.addAction(QString::fromLatin1(entry));
    }

    QRect opened(QToolButton& button)
    {
        AnchoredMenu::popUp(menu, button);
        EXPECT_TRUE(Ui::waitUntil([&] { return menu.isVisible(); }));
        const QRect geometry = menu.geometry();
        menu.close();
        return geometry;
    }

    static QRect onScreen(const QWidget& widget)
    {
        return { widget.mapToGlobal(QPoint(0, 0)), widget.size() };
    }

    QWidget window;
    QToolButton* left = new QToolButton(&window);
    QToolButton* right = new QToolButton(&window);
    QMenu menu;
};

TEST_F(AnchoredMenuTest, OpensUnderTheButtonOnTheSideFacingTheWindow)
{
    const QRect screen = window.screen()->availableGeometry();
    window.setGeometry(screen.left() + 40, screen.top() + 40, 420, 80);
    Ui::show(window);
    const QRect rightMenu = opened(*right);
    EXPECT_EQ(rightMenu.right(), onScreen(*right).right());
    EXPECT_EQ(rightMenu.top(), onScreen(*right).bottom() + 1);
    const QRect leftMenu = opened(*left);
    EXPECT_EQ(leftMenu.left(), onScreen(*left).left());
    EXPECT_TRUE(screen.contains(rightMenu) && screen.contains(leftMenu));
}

TEST_F(AnchoredMenuTest, OpensAboveWithoutRoomBelowAndStaysOnTheScreen)
{
    const QRect screen = window.screen()->availableGeometry();
    window.setGeometry(screen.right() - 300, screen.bottom() - 60, 420, 50);
    Ui::show(window);
    const QRect shown = opened(*right);
    EXPECT_TRUE(screen.contains(shown));
    EXPECT_EQ(shown.bottom(), onScreen(*right).top() - 1) << "above its button";
}

} // namespace
