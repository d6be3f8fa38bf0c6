#include "Gallery.h"
#include "QtPrinters.h"
#include "UiTest.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

// The program's own screens, as the gallery registers them, in a window
// short enough that their pages scroll: the wheel over a slider, spin box,
// combo box or calendar that has no focus scrolls the page and changes
// nothing; a control with the focus takes the wheel.
namespace {

constexpr int ShortHeight = 320;

bool turnsWithWheel(const QWidget& widget)
{
    return (qobject_cast<const QAbstractSlider*>(&widget) && !qobject_cast<const QScrollBar*>(&widget))
        || qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QCalendarWidget*>(&widget);
}

// What the control shows as its value: its user property, and the month a calendar shows.
QString valueOf(const QWidget& control)
{
    QString value = control.metaObject()->userProperty().read(&control).toString();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        value += u'|' + spin->text();
    if (const auto* calendar = qobject_cast<const QCalendarWidget*>(&control))
        value += QStringLiteral("|%1-%2|%3")
                     .arg(calendar->yearShown())
                     .arg(calendar->monthShown())
                     .arg(calendar->selectedDate().toString(Qt::ISODate));
    return value;
}

QScrollArea* pageOf(const QWidget& control)
{
    for (QWidget* up = control.parentWidget(); up; up = up->parentWidget())
        if (auto* page = qobject_cast<QScrollArea*>(up))
            return page;
    return nullptr;
}

// The value controls on the pages of `root`, a control inside another (a calendar's year) left to its owner.
QList<QWidget*> controlsOnPages(const QWidget& root)
{
    QList<QWidget*> controls;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!turnsWithWheel(*widget) || !widget->isVisibleTo(&root) || !widget->isEnabled()
            || !pageOf(*widget))
            continue;
        bool inner = false;
        for (const QWidget* up = widget->parentWidget(); up && !inner; up = up->parentWidget())
            inner = turnsWithWheel(*up);
        if (!inner)
            controls.append(widget);
    }
    return controls;
}

QString nameOf(const QWidget& control)
{
    return QString::fromLatin1(control.metaObject()->className()) + u' '
        + (control.objectName().isEmpty() ? control.accessibleName() : control.objectName());
}

const GalleryEntry* entryNamed(const char* name)
{
    const auto& entries = Gallery::entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
        [name](const GalleryEntry& entry) { return entry.name == QLatin1String(name); });
    return found == entries.end() ? nullptr : &*found;
}

// A screen built as the gallery builds it, on a stage of the entry's width and a short height.
class ShortStage
{
public:
    ShortStage(const GalleryEntry& entry, UiEnvironment& ui)
    {
        auto* layout = new QVBoxLayout(&stage);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = entry.build(ui).release();
        layout->addWidget(screen);
        const int width = entry.size.isEmpty() ? stage.sizeHint().width() : entry.size.width();
        stage.resize(width, ShortHeight);
        Ui::show(stage);
        if (entry.ready) {
            EXPECT_TRUE(Ui::waitUntil([&] { return entry.ready(*screen); }));
        }
        Ui::settleAll();
        stage.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&stage));
    }

    QWidget stage;
    QWidget* screen = nullptr;
};

class PageWheelTest : public UiTest, public testing::WithParamInterface<const char*>
{ };

TEST_P(PageWheelTest, theWheelOverAControlWithoutFocusScrollsThePageAndChangesNothing)
{
    const GalleryEntry* entry = entryNamed(GetParam());
    ASSERT_TRUE(entry) << "no screen named " << GetParam();
    ShortStage shown(*entry, ui);
    const QList<QWidget*> found = controlsOnPages(shown.stage);
    // A value that changed may rebuild the controls after it.
    const QList<QPointer<QWidget>> controls(found.begin(), found.end());
    int turned = 0;
    for (const QPointer<QWidget>& control : controls) {
        if (!control)
            continue;
        QScrollArea* page = pageOf(*control);
        QScrollBar* bar = page->verticalScrollBar();
        if (bar->maximum() == 0)
            continue;
        page->ensureWidgetVisible(control, 0, 0);
        Ui::settle();
        const QRect visible = control->visibleRegion().boundingRect();
        if (visible.isEmpty())
            continue;
        // The page is away from its top, or at its foot: the wheel has room to move it either way.
        const int notches = bar->value() < bar->maximum() ? -1 : 1;
        page->setFocus(Qt::OtherFocusReason);
        const QString before = valueOf(*control);
        const int scrolled = bar->value();
        QSignalSpy settings(&ui.defaults(), &UserDefaults::changed);
        QSignalSpy saves(&ui.context(), &ModelContext::didSave);

        Ui::wheel(shown.stage, control->mapTo(&shown.stage, visible.center()), notches);
        Ui::settle();

        const std::string name = nameOf(*control).toStdString();
        EXPECT_EQ(valueOf(*control), before) << name;
        EXPECT_NE(bar->value(), scrolled) << name << ": the page did not scroll";
        EXPECT_FALSE(control->hasFocus()) << name << " took the focus from the wheel";
        EXPECT_EQ(settings.count(), 0) << name << " changed a setting";
        EXPECT_EQ(saves.count(), 0) << name << " saved";
        EXPECT_FALSE(ui.context().hasChanges()) << name << " changed the store";
        ++turned;
    }
    EXPECT_GT(turned, 0) << "no control on a scrolling page of " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Screens, PageWheelTest,
    testing::Values("goal-detail", "task-detail", "habit-detail", "event-detail", "appointment-detail",
        "reminder-detail", "odyssey-detail", "participant-goal-detail", "participant-habit-detail",
        "main-window", "preferences-appearance", "preferences-calendar", "scheduling-preferences-24-hour",
        "new-reminder-sheet-repeating", "quick-create-detected"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

class FocusedControlWheelTest : public UiTest
{ };

// The priority slider a user clicked or tabbed to takes the wheel: one notch is one level, stored.
TEST_F(FocusedControlWheelTest, aFocusedSliderStillTakesTheWheel)
{
    const GalleryEntry* entry = entryNamed("goal-detail");
    ASSERT_TRUE(entry);
    ShortStage shown(*entry, ui);
    auto* slider = Ui::find<QSlider>(shown.stage, QStringLiteral("prioritySlider"));
    pageOf(*slider)->ensureWidgetVisible(slider);
    Ui::settle();
    slider->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(slider->hasFocus());
    const int before = slider->value();
    QSignalSpy saves(&ui.context(), &ModelContext::didSave);

    const int notches = before < slider->maximum() ? 1 : -1;
    Ui::wheel(shown.stage, slider->mapTo(&shown.stage, slider->rect().center()), notches);
    Ui::settle();

    EXPECT_NE(slider->value(), before);
    EXPECT_TRUE(Ui::waitUntil([&] { return saves.count() > 0; })) << "the level was not stored";
}

} // namespace
