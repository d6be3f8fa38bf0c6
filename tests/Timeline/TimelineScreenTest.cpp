#include "Support/PastTimers.h"
#include "Support/UiTest.h"
#include "Timeline/State/FakeWindowSystem.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Desktop/UnavailableWindowSystem.h"
#include "Veyrune/Platform/Desktop/WindowControl.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timeline/TimelineItemPopover.h"
#include "Veyrune/Timeline/TimelinePanel.h"
#include "Veyrune/Timeline/TimelineView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

namespace {

class TimelineScreenTest : public UiTest
{
protected:
    TimelineScreenTest()
    {
        // Making room among other windows is its own case below.
        ui.defaults().set(QStringLiteral("timeline.autoResize"), false);
        QObject::connect(&ui.notifications(), &AppNotices::calendarEntryOpened, &observer,
            [this](const std::optional<ItemRef>& item) { opened.append(item); });
    }

    LocalGoal* goal(const QString& title, QTime start, QTime end)
    {
        auto* made = ui.context().create<LocalGoal>(QUuid::createUuid(), title, std::nullopt);
        made->setStartDate(QDateTime(now().date(), start, now().timeZone()));
        made->setTargetDate(QDateTime(now().date(), end, now().timeZone()));
        EXPECT_TRUE(ui.context().save().ok());
        return made;
    }

    TimelinePanel& shownPanel()
    {
        panel = std::make_unique<TimelinePanel>(TimelinePanel::Services {
            ui.context(), ui.defaults(), ui.notifications(), ui.localNotifications(), *windows });
        panel->showTimeline();
        Ui::settle();
        return *panel;
    }

    TimelineItemPopover* openPopover() const
    {
        return panel->view().findChild<TimelineItemPopover*>(QStringLiteral("timelineItemPopover"));
    }

    void clickItem(const QUuid& id)
    {
        TimelineStrip& strip = panel->view().strip();
        const std::optional<QRectF> rect = strip.itemRect(id);
        ASSERT_TRUE(rect);
        Ui::click(strip, rect->center().toPoint());
        Ui::settle();
    }

    QObject observer;
    QList<std::optional<ItemRef>> opened;
    QList<RecordingNotificationServer::ShownNotification> notices()
    {
        QList<RecordingNotificationServer::ShownNotification> shown;
        for (const auto& notice : ui.notificationServer().shownNotifications())
            if (notice.notification.summary == u"Timeline Auto-Resize")
                shown.append(notice);
        return shown;
    }

    // What a new resolution or a moved dock tells the program.
    static void changeScreen()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        Q_EMIT screen->availableGeometryChanged(screen->availableGeometry());
    }

    UnavailableWindowSystem unavailable { QStringLiteral("offscreen") };
    WindowSystem* windows = &unavailable;
    std::unique_ptr<TimelinePanel> panel;
};

TEST_F(TimelineScreenTest, ThePanelSpansTheTopOfTheScreenAndFollowsItsSettings)
{
    TimelinePanel& shown = shownPanel();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.windowFlags() & Qt::Tool);
    EXPECT_TRUE(shown.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(shown.geometry(), QRect(area.left(), area.top(), area.width(), 80));
    EXPECT_EQ(ui.defaults().boolean(QStringLiteral("timeline.visible")), true);

    ui.defaults().set(QStringLiteral("timeline.position"), QStringLiteral("bottom"));
    ui.defaults().set(QStringLiteral("timeline.height"), 120.0);
    EXPECT_EQ(shown.geometry(), QRect(area.left(), area.bottom() + 1 - 120, area.width(), 120));
    // A synced height the panel cannot show reads as the default.
    ui.defaults().set(QStringLiteral("timeline.height"), 1.0e9);
    EXPECT_EQ(shown.geometry().height(), 80);
    ui.defaults().set(QStringLiteral("timeline.floating"), false);
    EXPECT_FALSE(shown.windowFlags() & Qt::WindowStaysOnTopHint);

    Ui::click(shown, QStringLiteral("closeTimeline"));
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(ui.defaults().boolean(QStringLiteral("timeline.visible")), false);
}

TEST_F(TimelineScreenTest, ClickingAnItemOpensItsPopoverWhoseRowOpensTheItem)
{
    LocalGoal* write = goal(QStringLiteral("Write the report"), QTime(9, 0), QTime(10, 30));
    auto* task = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Move"), std::nullopt);
    auto* step
        = ui.context().create<LocalTaskStep>(QUuid::createUuid(), task->localId(), QStringLiteral("Pack"), 0);
    step->setStartDate(QDateTime(now().date(), QTime(14, 0), now().timeZone()));
    ASSERT_TRUE(ui.context().save().ok());
    shownPanel();

    // 09:00 on the selected day lies 81 hours of 200 pixels into the strip.
    const std::optional<QRectF> block = panel->view().strip().itemRect(write->localId());
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, QRectF(16200, 20, 300, 54));

    clickItem(write->localId());
    ASSERT_TRUE(openPopover());
    EXPECT_EQ(panel->view().popoverItemId(), write->localId());
    Ui::click(*openPopover(), QStringLiteral("popoverRow"));
    Ui::settle();
    EXPECT_FALSE(openPopover());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], (ItemRef { ItemKind::goal, write->localId() }));

    // A step opens as its task.
    clickItem(step->localId());
    Ui::click(*openPopover(), QStringLiteral("popoverRow"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], (ItemRef { ItemKind::task, task->localId() })) << "a step opens as its task";
}

TEST_F(TimelineScreenTest, APopoverThatOpenedOnItsOwnClosesAfterFiveSeconds)
{
    LocalGoal* first = goal(QStringLiteral("First"), QTime(9, 0), QTime(10, 0));
    LocalGoal* second = goal(QStringLiteral("Second"), QTime(11, 0), QTime(12, 0));
    shownPanel();
    clickItem(first->localId());
    ASSERT_TRUE(openPopover());
    EXPECT_GT(panel->view().popoverTimeLeftMs(), TimelineView::PopoverCloseMs - 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !openPopover(); }, TimelineView::PopoverCloseMs + 3000));

    // Moving from one popover to another keeps the second open: nothing will close it.
    clickItem(first->localId());
    clickItem(second->localId());
    ASSERT_TRUE(openPopover());
    EXPECT_EQ(panel->view().popoverItemId(), second->localId());
    EXPECT_EQ(panel->view().popoverTimeLeftMs(), -1);
}

TEST_F(TimelineScreenTest, TheKeyboardWalksTheItemsAndOpensOne)
{
    goal(QStringLiteral("Early"), QTime(7, 0), QTime(8, 0));
    LocalGoal* later = goal(QStringLiteral("Later"), QTime(11, 0), QTime(12, 0));
    shownPanel();
    TimelineStrip& strip = panel->view().strip();
    strip.setFocus();
    // The first key lands on the first item still to come, the next steps on.
    QTest::keyClick(&strip, Qt::Key_Right);
    EXPECT_EQ(strip.focusedItem()->id(), later->localId());
    QTest::keyClick(&strip, Qt::Key_Left);
    EXPECT_EQ(strip.focusedItem()->title(), "Early");
    QTest::keyClick(&strip, Qt::Key_Right);
    QTest::keyClick(&strip, Qt::Key_Return);
    Ui::settle();
    ASSERT_TRUE(openPopover());
    EXPECT_EQ(panel->view().popoverItemId(), later->localId());
}

namespace {

// An arrow or the dot glides the strip to its column; ends the glide at once
// after checking it runs for `ms` and eases in and out.
void endGlide(TimelineView& view, int ms)
{
    QVariantAnimation& glide = view.scrollAnimation();
    ASSERT_EQ(glide.state(), QAbstractAnimation::Running);
    EXPECT_EQ(glide.duration(), ms);
    EXPECT_EQ(glide.easingCurve().type(), QEasingCurve::InOutCubic);
    glide.setCurrentTime(glide.duration());
    EXPECT_EQ(glide.state(), QAbstractAnimation::Stopped);
}

} // namespace

TEST_F(TimelineScreenTest, ArrowsStepByTheHourInManualModeAndTheDotFollowsTheClockAgain)
{
    shownPanel();
    TimelineView& view = panel->view();
    // Monday 09:30: three days and nine hours into the strip.
    EXPECT_EQ(view.currentScrollHour(), 81);
    EXPECT_EQ(view.centredColumn(), 81);
    auto* dot = Ui::find<QToolButton>(view, QStringLiteral("returnToCurrentTime"));
    EXPECT_EQ(dot->accessibleName(), "Following Current Time");

    Ui::click(view, QStringLiteral("scrollForward"));
    // The second press steps on from the first's column while the strip is still gliding.
    Ui::click(view, QStringLiteral("scrollForward"));
    EXPECT_TRUE(view.isManualScrollMode());
    EXPECT_EQ(view.currentScrollHour(), 83);
    endGlide(view, TimelineView::StepScrollMs);
    EXPECT_EQ(view.centredColumn(), 83);
    EXPECT_EQ(dot->accessibleName(), "Return to Current Time");
    const QRectF marker = view.strip().markerRect();
    Clock::advance(2 * 3600 * 1000);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.strip().markerRect() != marker; }, TimelineView::TickMs + 3000));
    // The clock moved on; in manual mode the strip stays.
    EXPECT_EQ(view.centredColumn(), 83);

    Ui::click(view, QStringLiteral("scrollBackward"));
    endGlide(view, TimelineView::StepScrollMs);
    EXPECT_EQ(view.centredColumn(), 82);
    Ui::click(view, QStringLiteral("returnToCurrentTime"));
    EXPECT_FALSE(view.isManualScrollMode());
    endGlide(view, TimelineView::ReturnScrollMs);
    EXPECT_EQ(view.centredColumn(), 83);
    for (int i = 0; i < 90; ++i)
        Ui::click(view, QStringLiteral("scrollBackward"));
    EXPECT_EQ(view.currentScrollHour(), 0);
    endGlide(view, TimelineView::StepScrollMs);
}

namespace {

const QStringList headerButtons { QStringLiteral("scrollBackward"), QStringLiteral("returnToCurrentTime"),
    QStringLiteral("scrollForward"), QStringLiteral("closeTimeline") };

QRect inView(const TimelineView& view, const QWidget& widget, const QRect& rect)
{
    return { widget.mapTo(&view, rect.topLeft()), rect.size() };
}

// What of the strip the view shows: its words (hour labels, titles, times,
// the marker's time) and its items, where they show in the view.
QList<QRect> shownContent(const TimelineView& view, const QList<QUuid>& items)
{
    const QWidget* viewport = Ui::find<QScrollArea>(view, QStringLiteral("timelineScroll"))->viewport();
    const QRect shown = inView(view, *viewport, viewport->rect());
    const TimelineStrip& strip = view.strip();
    QList<QRect> content;
    const auto add = [&](const QRect& rect) {
        if (const QRect part = inView(view, strip, rect).intersected(shown); !part.isEmpty())
            content.append(part);
    };
    for (const PaintedMark& mark : strip.paintedMarks())
        add(mark.rect);
    for (const QUuid& id : items)
        add(strip.itemRect(id)->toAlignedRect());
    return content;
}

} // namespace

TEST_F(TimelineScreenTest, TheHeaderButtonsCoverNoHourLabelNorItem)
{
    // A day's work under every hour the panel shows, and a short item in a row of its own.
    const QList<QUuid> items { goal(QStringLiteral("Workshop"), QTime(0, 0), QTime(23, 0))->localId(),
        goal(QStringLiteral("Stand-up"), QTime(9, 30), QTime(9, 45))->localId() };
    const struct
    {
        double height;
        int narrower;
        int forward;
    } cases[] = { { 80, 0, 0 }, { 80, 130, 3 }, { 120, 0, 1 }, { 40, 370, 0 }, { 200, 0, 2 } };
    TimelinePanel& shown = shownPanel();
    TimelineView& view = shown.view();
    for (const auto& [height, narrower, forward] : cases) {
        SCOPED_TRACE(
            testing::Message() << height << " high, " << narrower << " narrower, " << forward << " hours on");
        ui.defaults().set(QStringLiteral("timeline.height"), height);
        view.resize(shown.width() - narrower, view.height());
        for (int step = 0; step < forward; ++step) {
            Ui::click(view, QStringLiteral("scrollForward"));
            endGlide(view, TimelineView::StepScrollMs);
        }
        Ui::settle();
        ASSERT_EQ(view.width(), shown.width() - narrower);
        const QList<QRect> content = shownContent(view, items);
        ASSERT_FALSE(content.isEmpty());
        for (const QString& name : headerButtons) {
            const auto* button = Ui::find<QToolButton>(view, name);
            const QRect place = inView(view, *button, button->rect());
            EXPECT_TRUE(button->isVisible() && view.rect().contains(place)) << name.toStdString();
            for (const QRect& part : content)
                EXPECT_FALSE(place.intersects(part))
                    << name.toStdString() << " covers " << testing::PrintToString(part);
        }
        Ui::click(view, QStringLiteral("returnToCurrentTime"));
        view.scrollAnimation().setCurrentTime(TimelineView::ReturnScrollMs);
    }
}

TEST_F(TimelineScreenTest, TabReachesTheHeaderButtonsAfterTheStripAndSpacePressesThem)
{
    TimelinePanel& shown = shownPanel();
    shown.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    TimelineView& view = shown.view();
    view.strip().setFocus(Qt::TabFocusReason);
    for (const QString& name : headerButtons) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Ui::find<QToolButton>(view, name)) << name.toStdString();
    }
    Ui::find<QToolButton>(view, QStringLiteral("scrollForward"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(view.isManualScrollMode());
    EXPECT_EQ(view.currentScrollHour(), 82);
}

TEST_F(TimelineScreenTest, FollowingTheClockJumpsAndCutsShortAGlide)
{
    shownPanel();
    TimelineView& view = panel->view();
    Ui::click(view, QStringLiteral("scrollForward"));
    endGlide(view, TimelineView::StepScrollMs);
    Ui::click(view, QStringLiteral("returnToCurrentTime"));
    ASSERT_EQ(view.scrollAnimation().state(), QAbstractAnimation::Running);
    // A resize in follow mode centres the current hour at once.
    view.resize(view.width() - 200, view.height());
    EXPECT_EQ(view.scrollAnimation().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(view.centredColumn(), 81);
}

TEST_F(TimelineScreenTest, TimersRestartOnEveryShowAndTheDayIsRebuilt)
{
    TimelinePanel& shown = shownPanel();
    EXPECT_TRUE(shown.view().isRunning());
    shown.hideTimeline();
    EXPECT_FALSE(shown.view().isRunning());

    LocalGoal* added = goal(QStringLiteral("Added while hidden"), QTime(13, 0), QTime(14, 0));
    Clock::advance(60 * 1000);
    shown.showTimeline();
    EXPECT_TRUE(shown.view().isRunning());
    EXPECT_TRUE(shown.view().strip().itemRect(added->localId()));
    // The marker follows the clock each second while shown.
    const QRectF before = shown.view().strip().markerRect();
    Clock::advance(30 * 60 * 1000);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shown.view().strip().markerRect() != before; }, TimelineView::TickMs + 3000));
    EXPECT_NEAR(shown.view().strip().markerRect().center().x() - before.center().x(), 100.0, 1.0);

    // Saved changes reach the strip at the next five-second rebuild.
    LocalGoal* later = goal(QStringLiteral("Saved while shown"), QTime(16, 0), QTime(17, 0));
    EXPECT_FALSE(shown.view().strip().itemRect(later->localId()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.view().strip().itemRect(later->localId()).has_value(); },
        TimelinePanel::RefreshMs + 3000));
}

TEST_F(TimelineScreenTest, WithoutWindowControlTheUserIsToldAtEveryAttempt)
{
    ui.defaults().remove(QStringLiteral("timeline.autoResize"));
    TimelinePanel& shown = shownPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices().size() == 1; }, 5000));
    EXPECT_EQ(notices().first().notification.body,
        "An X11 desktop is required to automatically resize windows. Windows may overlap with the timeline.");
    EXPECT_FALSE(notices().first().notification.sound);
    EXPECT_TRUE(ui.prompter.askedTitles().isEmpty()) << "a notice, not a dialog in the way";

    shown.showTimeline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices().size() == 2; }, 5000)) << "showing again tries again";
    changeScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices().size() == 3; }, 5000)) << "so does a screen change";
    EXPECT_EQ(notices().last().notification.replacesId, notices().first().serverId)
        << "the last attempt's notice takes the place of the one before";

    shown.hideTimeline();
    changeScreen();
    shown.showTimeline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices().size() == 4; }, 5000));
    ASSERT_TRUE(waitPastTimers(TimelinePanel::ScreenChangeRoomDelayMs + 100));
    EXPECT_EQ(notices().size(), 4) << "a change while hidden tries nothing";
}

// At the bottom, where the zone guard leaves windows alone, the panel's own passes are seen.
TEST_F(TimelineScreenTest, AScreenChangePlacesThePanelAgainAndMakesRoomAnew)
{
    FakeWindowSystem desktop;
    windows = &desktop;
    WindowControl::setAllowed(ui.defaults(), true);
    ui.defaults().remove(QStringLiteral("timeline.autoResize"));
    ui.defaults().set(QStringLiteral("timeline.position"), QStringLiteral("bottom"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int bottom = area.top() + area.height();
    const QRect editor(area.left(), bottom - 300, 400, 300);
    const QRect terminal(area.left() + 450, bottom - 200, 300, 200);
    desktop.listed = { { 1, 1001, QStringLiteral("Editor"), editor } };
    TimelinePanel& shown = shownPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.frameOf(1) != editor; }, 5000));
    EXPECT_EQ(desktop.frameOf(1), editor.adjusted(0, 0, 0, -80));

    // A window that came under the panel since, and a panel no longer where it was put.
    desktop.listed.append({ 2, 1002, QStringLiteral("Terminal"), terminal });
    shown.setGeometry(QRect(area.left(), area.top(), 300, 40));
    changeScreen();
    EXPECT_EQ(shown.geometry(), QRect(area.left(), bottom - 80, area.width(), 80));
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.frameOf(2) != terminal; }, 5000));
    EXPECT_EQ(desktop.frameOf(2), terminal.adjusted(0, 0, 0, -80));
    EXPECT_EQ(desktop.frameOf(1), editor.adjusted(0, 0, 0, -80)) << "clear of the panel already";
    EXPECT_TRUE(notices().isEmpty());

    shown.hideTimeline();
    EXPECT_EQ(desktop.frameOf(1), editor);
    EXPECT_EQ(desktop.frameOf(2), terminal);
}

// An hour's rule runs down the upper half of the band under its label: the
// lower half stays clear for the rows of items.
TEST(TimelineStripLook, AnHoursRuleStandsInTheUpperHalfOfTheBand)
{
    TimelineStrip strip;
    strip.setSelectedDate(QDate(2026, 3, 10));
    strip.setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    for (const double height : { 80.0, 120.0 }) {
        SCOPED_TRACE(testing::Message() << height << " high");
        strip.setLook({ height, true, false });
        strip.resize(strip.sizeHint());
        // Column 10 is far from the marker and holds no item.
        const int x = 10 * int(TimelineGeometry::hourWidth);
        QImage image(3, int(height), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        strip.render(&image, QPoint(), QRegion(x - 1, 0, 3, int(height)), QWidget::DrawChildren);
        const double top = TimelineGeometry::topPadding;
        const double half = top + (height - top) / 2.0;
        EXPECT_GT(qAlpha(image.pixel(1, int(top) + 2)), 0);
        EXPECT_GT(qAlpha(image.pixel(1, int(half) - 2)), 0);
        EXPECT_EQ(qAlpha(image.pixel(1, int(half) + 2)), 0);
        EXPECT_EQ(qAlpha(image.pixel(1, int(height) - 2)), 0);
    }
}

} // namespace
