#include "Support/UiTest.h"

#include "Veyrune/Detail/Sections/CustomTimingSheet.h"
#include "Veyrune/Detail/Sections/NotificationPickerSection.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/NotificationMembers.h"
#include "Veyrune/Detail/State/NotificationPickerState.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/TickBox.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// The notifications card and its custom timing sheet driven like a user on an
// event two days ahead: what each control shows and what reaches the record.
namespace {

class NotificationPickerSectionTest : public UiTest
{
protected:
    void SetUp() override
    {
        ui.signInOffline(QUuid::createUuid());
        open();
    }

    void open()
    {
        event = ui.context().create<LocalEvent>(
            QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
        event->setStartDate(start);
        event->setTargetDate(start.addSecs(3600));
        ASSERT_TRUE(ui.context().save().ok());
        state = std::make_unique<DetailState>(
            ui.env(), ItemKind::event, event->localId(), DetailState::lookupOf<LocalEvent>(ItemKind::event));
        picker = std::make_unique<NotificationPickerState>(*state, NotificationMembers::forItem(*state));
        picker->ensureRecord();
        section = std::make_unique<NotificationPickerSection>(
            SectionInfo { SectionKey(ItemKind::event, QStringLiteral("Notifications")),
                QStringLiteral("Notifications"), QStringLiteral("notifications") },
            *picker, ui.theme());
        section->resize(420, 300);
        section->load();
        Ui::show(*section);
    }

    LocalEventNotification& record() { return *ui.context().fetch<LocalEventNotification>().value().first(); }
    QString text(const char* name) { return Ui::find<QLabel>(*section, QString::fromLatin1(name))->text(); }
    bool shown(const char* name) { return Ui::findWidget(*section, QString::fromLatin1(name))->isVisible(); }

    // Opens the timing menu with a click and picks `label` with the keyboard.
    void chooseTiming(const QString& label)
    {
        Ui::click(*section, "reminderTiming");
        auto* menu = Ui::find<QMenu>(*section, "reminderTimingMenu");
        ASSERT_TRUE(Ui::waitUntil([&] { return menu->isVisible(); }));
        for (QAction* action : menu->actions()) {
            if (action->text() == label) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                Ui::settle();
                return;
            }
        }
        FAIL() << "no timing " << label.toStdString();
    }

    CustomTimingSheet* sheet() { return section->findChild<CustomTimingSheet*>(); }
    void step(const char* stepper, int times)
    {
        for (int i = 0; i < times; ++i)
            Ui::click(*sheet(), QString::fromLatin1(stepper));
    }

    const QDateTime start = now().addDays(2);
    LocalEvent* event = nullptr;
    std::unique_ptr<DetailState> state;
    std::unique_ptr<NotificationPickerState> picker;
    std::unique_ptr<NotificationPickerSection> section;
};

TEST_F(NotificationPickerSectionTest, TheSwitchShowsTheControlsAndTheTimingMenuWritesTheRecord)
{
    EXPECT_FALSE(shown("reminderTiming"));
    Ui::click(*section, "reminderEnabled");
    EXPECT_TRUE(record().isEnabled());
    EXPECT_TRUE(shown("reminderTiming"));
    EXPECT_EQ(Ui::find<QToolButton>(*section, "reminderTiming")->text(), "None");
    EXPECT_FALSE(shown("reminderCustom"));

    chooseTiming(QStringLiteral("1 hour before"));
    EXPECT_EQ(record().timingRawValue(), "1_hour");
    EXPECT_EQ(record().fireAt(), start.addSecs(-3600));
    EXPECT_EQ(Ui::find<QToolButton>(*section, "reminderTiming")->text(), "1 hour before");
    const auto checked = Ui::find<QMenu>(*section, "reminderTimingMenu")->actions();
    EXPECT_EQ(std::count_if(checked.begin(), checked.end(), [](QAction* a) { return a->isChecked(); }), 1);
    EXPECT_EQ(Ui::find<QLabel>(*section, "reminderTimingHeading")->text(), "Notification Timing")
        << "the menu's first row names it";
    EXPECT_TRUE(text("reminderStatus").startsWith("Will notify at "));

    Ui::click(*section, "reminderAlarm");
    EXPECT_TRUE(record().hasAlarm());

    Ui::click(*section, "reminderEnabled");
    EXPECT_FALSE(record().isEnabled());
    EXPECT_FALSE(record().fireAt());
    EXPECT_FALSE(shown("reminderTiming"));
    EXPECT_EQ(record().timingRawValue(), "1_hour") << "turning it off keeps the timing";
}

// The timing chip stands 12 above and below its words.
TEST_F(NotificationPickerSectionTest, TheTimingChipIsARoomyPill)
{
    const QWidget* chip = Ui::find(*section, "reminderTiming");
    EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24);
}

TEST_F(NotificationPickerSectionTest, CustomOpensTheSheetWhoseDoneWritesAndCancelDrops)
{
    Ui::click(*section, "reminderEnabled");
    chooseTiming(QStringLiteral("Custom"));
    ASSERT_TRUE(sheet());
    EXPECT_TRUE(sheet()->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(*sheet(), "customTimingExplanation")->text(),
        "Notification will be sent 0 minutes before the event's scheduled time.");
    EXPECT_FALSE(Ui::find<QToolButton>(*sheet(), "weeksMinus")->isEnabled()) << "stops at 0";

    step("daysPlus", 1);
    step("minutesPlus", 1);
    EXPECT_EQ(Ui::find<QLabel>(*sheet(), "daysLabel")->text(), "Days: 1");
    EXPECT_EQ(Ui::find<QLabel>(*sheet(), "weeksLabel")->text(), "Weeks: 0");
    EXPECT_EQ(Ui::find<QLabel>(*sheet(), "customTimingExplanation")->text(),
        "Notification will be sent 1 day, 1 minute before the event's scheduled time.");
    EXPECT_EQ(record().customDays(), 0) << "the steppers edit a copy";

    Ui::click(*sheet(), "customTimingDone");
    Ui::settle();
    EXPECT_FALSE(sheet());
    EXPECT_EQ(record().customDays(), 1);
    EXPECT_EQ(record().customMinutes(), 1);
    EXPECT_EQ(record().fireAt(), start.addSecs(-86400 - 60));
    EXPECT_EQ(text("reminderCustom"), "1 day, 1 minute before");

    Ui::click(*section, "reminderCustomEdit");
    ASSERT_TRUE(sheet());
    step("hoursPlus", 2);
    const QDateTime stamped = record().updatedAt();
    Ui::click(*sheet(), "customTimingCancel");
    Ui::settle();
    EXPECT_EQ(record().customHours(), 0);
    EXPECT_EQ(record().updatedAt(), stamped);
    EXPECT_EQ(text("reminderCustom"), "1 day, 1 minute before");

    Ui::click(*section, "reminderCustomEdit");
    ASSERT_TRUE(sheet());
    step("hoursPlus", 1);
    QTest::keyClick(sheet(), Qt::Key_Escape);
    Ui::settle();
    EXPECT_EQ(record().customHours(), 0) << "Escape is Cancel";
    EXPECT_FALSE(picker->isSheetOpen());
}

TEST_F(NotificationPickerSectionTest, TheSheetsSteppersStopAtTheirLargestCounts)
{
    Ui::click(*section, "reminderEnabled");
    chooseTiming(QStringLiteral("Custom"));
    ASSERT_TRUE(sheet());
    step("hoursPlus", 23);
    EXPECT_EQ(Ui::find<QLabel>(*sheet(), "hoursLabel")->text(), "Hours: 23");
    EXPECT_FALSE(Ui::find<QToolButton>(*sheet(), "hoursPlus")->isEnabled());
    EXPECT_TRUE(Ui::find<QToolButton>(*sheet(), "hoursMinus")->isEnabled());
}

} // namespace
