#include "Support/XDisplay.h"

#include "Veyrune/Platform/Desktop/Compositing.h"
#include "Veyrune/Platform/Desktop/X11Display.h"
#include "Veyrune/Theme/PopoverFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstring>

// Windows drawn with clear parts (a popover's rounded corners and arrow) on
// an X display of their own, which has no compositing manager until a test
// plays one: there they stand opaque, cut to their outline, over whatever
// lies behind them, never on black.
namespace {

#define REQUIRE_X()                                                                                          \
    if (!XDisplay::missing().isEmpty())                                                                      \
    GTEST_SKIP() << "Compositing is an X display's; " << XDisplay::missing().toStdString()

// Takes the screen's compositing selection as a compositing manager does, for as long as it lives.
class CompositorStandIn
{
public:
    CompositorStandIn()
        : m_display(QString())
    {
        xcb_connection_t* c = m_display.c();
        m_window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_display.root(), 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char* name = "_NET_WM_CM_S0";
        const X11::Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        xcb_set_selection_owner(c, m_window, atom->atom, XCB_CURRENT_TIME);
        m_display.sync();
    }
    ~CompositorStandIn()
    {
        xcb_destroy_window(m_display.c(), m_window);
        m_display.sync();
    }

private:
    X11::Display m_display;
    xcb_window_t m_window = XCB_NONE;
};

TEST(WindowShapeTest, TheDesktopCompositesWhileAManagerOwnsTheScreensSelection)
{
    REQUIRE_X();
    EXPECT_FALSE(Compositing::isActive()) << "a bare X server composites nothing";
    {
        const CompositorStandIn manager;
        EXPECT_TRUE(Compositing::isActive());
    }
    EXPECT_FALSE(Compositing::isActive()) << "the manager quit";
}

// A popover over a white window: its corners outside the rounded outline
// show the window behind, its inside the popover's own colour.
TEST(WindowShapeTest, APopoverWithoutACompositorIsOpaqueAndCutToItsOutline)
{
    REQUIRE_X();
    QWidget behind;
    behind.setWindowFlags(Qt::FramelessWindowHint);
    QPalette white = behind.palette();
    white.setColor(QPalette::Window, Qt::white);
    behind.setPalette(white);
    behind.setAutoFillBackground(true);
    behind.setGeometry(0, 0, 600, 500);
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));

    PopoverFrame popover(&behind);
    QPalette own = popover.palette();
    own.setColor(QPalette::Window, QColor(40, 90, 160));
    popover.setPalette(own);
    auto* layout = new QVBoxLayout(&popover);
    layout->addWidget(new QLabel(QStringLiteral("Tuesday"), &popover));
    popover.placeBeside(QRect(200, 40, 80, 24), PopoverPlacement::Alignment::Leading);
    popover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popover));
    QTest::qWait(200);

    const QRect frame = popover.geometry();
    const QImage screen = behind.screen()->grabWindow(0).toImage();
    // Just inside the frame's corners, outside the rounded outline.
    for (const QPoint& corner : { frame.topLeft() + QPoint(1, PopoverPlacement::ArrowHeight + 1),
             frame.bottomLeft() + QPoint(1, -1), frame.bottomRight() + QPoint(-1, -1) }) {
        const QColor shown = screen.pixelColor(corner);
        EXPECT_EQ(shown, QColor(Qt::white)) << "a corner shows " << shown.name().toStdString();
    }
    const QColor inside = screen.pixelColor(frame.center());
    EXPECT_EQ(inside, QColor(40, 90, 160)) << inside.name().toStdString();
}

} // namespace
