#include "ShellInstallation.h"

#include "Support/UiTest.h"
#include "Support/WidgetDriver.h"
#include "Support/XDisplay.h"

#include "Veyrune/MenuBar/MenuBarDropdown.h"
#include "Veyrune/MenuBar/MenuBarPopup.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Shell/AppCommands.h"
#include "Veyrune/Shell/MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

// Where the desktop has no tray, the dropdown is chosen from the window's
// File menu by its keys, on an X display of its own: it drops from that menu,
// wherever the pointer rests, with the keys on its first control, which a
// screen reader hears.
namespace {

class DropdownKeyboardTest : public testing::Test
{
protected:
    DropdownKeyboardTest()
    {
        installation.setScreenArea(std::nullopt);
        installation.signInOffline(QUuid::createUuid());
    }

    PinnedClock clock { UiTest::now() };
    ShellInstallation installation { {}, std::make_shared<MemorySessionStore>() };
};

TEST_F(DropdownKeyboardTest, TheFileMenuOpensTheDropdownUnderItWithItsFirstControlFocused)
{
    if (!XDisplay::missing().isEmpty())
        GTEST_SKIP() << "The menu is walked on an X display; " << XDisplay::missing().toStdString();
    VeyruneApp& program = installation.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.mainWindow() != nullptr; }, 10'000));
    MainWindow& window = *program.mainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(program.commands().currentItem.isVisible()) << "this desktop has a tray";
    // The pointer rests far from the menu, in the screen's other corner.
    const QRect screen = window.screen()->availableGeometry();
    QCursor::setPos(screen.bottomRight() - QPoint(10, 10));
    Ui::settle();

    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QMenu* file = nullptr;
    ASSERT_TRUE(
        Ui::waitUntil([&] { return bool(file = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    QTest::keyClick(file, Qt::Key_I);
    MenuBarPopup* popup = nullptr;
    ASSERT_TRUE(Ui::waitUntil([&] { return (popup = program.menuBarPopup()) && popup->isVisible(); }));
    Ui::settle();

    QMenuBar* bar = window.menuBar();
    const QRect title(bar->mapToGlobal(bar->actionGeometry(file->menuAction()).topLeft()),
        bar->actionGeometry(file->menuAction()).size());
    const QRect shown = popup->frameGeometry();
    EXPECT_NEAR(shown.top(), title.bottom(), 12) << "it drops from the File menu";
    EXPECT_LT(shown.left(), title.right()) << "it stands under the File menu";
    EXPECT_FALSE(shown.contains(QCursor::pos())) << "not at the pointer";

    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(popup->isAncestorOf(focused)) << focused->objectName().toStdString();
    QWidget* first = popup->nextInFocusChain();
    while (first != popup
        && !(popup->isAncestorOf(first) && first->isVisible() && (first->focusPolicy() & Qt::TabFocus)))
        first = first->nextInFocusChain();
    EXPECT_EQ(focused, first) << "the first control in Tab's order";
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(popup)->focusChild();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->object(), focused);
    EXPECT_TRUE(heard->state().focused);
    EXPECT_FALSE(heard->text(QAccessible::Name).isEmpty());

    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_TRUE(Ui::waitUntil([&] { return !popup->isVisible(); }));
}

} // namespace
