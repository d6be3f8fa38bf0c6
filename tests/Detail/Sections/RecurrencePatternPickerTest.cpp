#include "Support/UiTest.h"

#include "Veyrune/Detail/Sections/RecurrencePatternPicker.h"
#include "Veyrune/Theme/ChipPaint.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// The recurrence editor driven like a user: what each click shows, what it
// hands the host, and the clicks it refuses.
namespace {

class RecurrencePatternPickerTest : public UiTest
{
protected:
    void SetUp() override
    {
        picker.resize(420, 600);
        Ui::show(picker);
    }

    QString text(const char* name) { return Ui::find<QLabel>(picker, QString::fromLatin1(name))->text(); }
    bool shown(const char* name) { return Ui::findWidget(picker, QString::fromLatin1(name))->isVisible(); }
    bool checked(const char* name)
    {
        return Ui::find<QAbstractButton>(picker, QString::fromLatin1(name))->isChecked();
    }

    RecurrencePatternPicker picker;
    QSignalSpy edits { &picker, &RecurrencePatternPicker::edited };
};

TEST_F(RecurrencePatternPickerTest, WeeklyDaysAndTheInterval)
{
    Ui::click(picker, "frequencyWeekly");
    EXPECT_TRUE(shown("weeklySection"));
    EXPECT_FALSE(shown("monthlySection"));
    EXPECT_EQ(text("intervalValue"), "1");
    EXPECT_EQ(text("intervalUnit"), "weekly");
    EXPECT_EQ(Ui::find<QAbstractButton>(picker, "weekday1")->text(), "Mo");

    Ui::click(picker, "weekday1");
    Ui::click(picker, "weekday5");
    Ui::click(picker, "intervalPlus");
    EXPECT_EQ(picker.rule().weekdays, (QSet<int> { 1, 5 }));
    EXPECT_TRUE(checked("weekday5"));
    EXPECT_EQ(text("intervalValue"), "2");
    EXPECT_EQ(text("intervalUnit"), "weeks");
    EXPECT_EQ(edits.size(), 4);
}

TEST_F(RecurrencePatternPickerTest, ARefusedStepTellsTheHostNothing)
{
    Ui::click(picker, "intervalMinus");
    EXPECT_EQ(edits.size(), 0);
    RepeatRule host;
    host.count = 99;
    picker.setRule(host);
    Ui::click(picker, "intervalPlus");
    EXPECT_EQ(edits.size(), 0);
    EXPECT_EQ(text("intervalValue"), "99");
}

TEST_F(RecurrencePatternPickerTest, MonthlyDayGridAndOrdinalRule)
{
    Ui::click(picker, "frequencyMonthly");
    EXPECT_TRUE(shown("monthDaysSection"));
    EXPECT_FALSE(shown("monthlyOrdinalRow"));
    Ui::click(picker, "monthDay31");
    EXPECT_EQ(picker.rule().monthDays, QSet<int> { 31 });

    Ui::click(picker, "onTheChip");
    EXPECT_FALSE(shown("monthDaysSection"));
    EXPECT_TRUE(shown("monthlyOrdinalRow"));
    auto* ordinal = Ui::find<QToolButton>(picker, "monthlyOrdinalMenu");
    auto* dayType = Ui::find<QToolButton>(picker, "monthlyDayTypeMenu");
    EXPECT_EQ(ordinal->text(), "First");
    EXPECT_EQ(dayType->text(), "Day");
    EXPECT_FALSE(picker.rule().ordinal.has_value());
    ordinal->menu()->actions().last()->trigger();
    dayType->menu()->actions()[5]->trigger();
    EXPECT_EQ(picker.rule().ordinal, RecurrenceOrdinal::last);
    EXPECT_EQ(picker.rule().dayType, RecurrenceDayType::friday);
    EXPECT_EQ(ordinal->text(), "Last");
    EXPECT_EQ(dayType->text(), "Friday");
    // The day list is left as it was.
    EXPECT_EQ(picker.rule().monthDays, QSet<int> { 31 });

    Ui::click(picker, "frequencyYearly");
    EXPECT_TRUE(picker.rule().useOrdinal);
    EXPECT_EQ(Ui::find<QToolButton>(picker, "yearlyOrdinalMenu")->text(), "Last");
    Ui::click(picker, "frequencyWeekly");
    EXPECT_FALSE(picker.rule().useOrdinal);
    EXPECT_FALSE(picker.rule().ordinal.has_value());
}

// The ordinal rule's two menus stand on pills as tall as the chips above
// them: the same words with 8 above and below, in the monthly and the yearly rule.
TEST_F(RecurrencePatternPickerTest, TheOrdinalMenusStandAsTallAsTheChips)
{
    Ui::click(picker, "frequencyMonthly");
    Ui::click(picker, "onTheChip");
    Ui::settle();
    const int chip = Ui::findWidget(picker, "onTheChip")->height();
    for (const char* name : { "monthlyOrdinalMenu", "monthlyDayTypeMenu" })
        EXPECT_EQ(Ui::findWidget(picker, QString::fromLatin1(name))->height(), chip) << name;
    Ui::click(picker, "frequencyYearly");
    Ui::settle();
    for (const char* name : { "yearlyOrdinalMenu", "yearlyDayTypeMenu" })
        EXPECT_EQ(Ui::findWidget(picker, QString::fromLatin1(name))->height(), chip) << name;
}

// Every unchosen chip, cell and menu of the rule rests on a tenth of the
// words' colour washed over the page, in the monthly and the yearly rule.
TEST_F(RecurrencePatternPickerTest, UnchosenChipsCellsAndMenusRestOnATenthWash)
{
    const QColor wash = ChipPaint::restFill(picker.palette(), false, false, 0.10);
    Ui::click(picker, "frequencyMonthly");
    Ui::click(picker, "onTheChip");
    Ui::settle();
    for (const char* name : { "frequencyDaily", "onDayChip", "monthDay2", "endAfter" }) {
        auto* chip = Ui::find<ToggleChip>(picker, QString::fromLatin1(name));
        if (!chip->isChecked()) {
            EXPECT_EQ(chip->fill(), wash) << name;
        }
    }
    QCursor::setPos(0, 0);
    for (const char* name : { "monthlyOrdinalMenu", "monthlyDayTypeMenu" }) {
        QWidget* menu = Ui::findWidget(picker, QString::fromLatin1(name));
        const QImage face = menu->grab().toImage();
        const qreal ratio = face.devicePixelRatio();
        EXPECT_EQ(face.pixelColor(QPoint(int(menu->width() / 2 * ratio), int(3 * ratio))).rgb(), wash.rgb())
            << name;
    }
}

TEST_F(RecurrencePatternPickerTest, YearlyMonths)
{
    Ui::click(picker, "frequencyYearly");
    EXPECT_TRUE(shown("yearlySection"));
    EXPECT_TRUE(shown("yearlyOrdinalRow"));
    EXPECT_EQ(
        Ui::find<QAbstractButton>(picker, "month1")->text(), QLocale().monthName(1, QLocale::ShortFormat));
    Ui::click(picker, "month3");
    Ui::click(picker, "month12");
    EXPECT_EQ(picker.rule().months, (QSet<int> { 3, 12 }));
    // Choosing the frequency again still empties the other frequencies' sets and tells the host.
    const int before = int(edits.size());
    Ui::click(picker, "frequencyYearly");
    EXPECT_EQ(edits.size(), before + 1);
    EXPECT_EQ(picker.rule().months, (QSet<int> { 3, 12 }));
}

TEST_F(RecurrencePatternPickerTest, EndOnADateOrAfterACount)
{
    EXPECT_FALSE(shown("endDateRow"));
    Ui::click(picker, "endOnDate");
    EXPECT_TRUE(shown("endDateRow"));
    auto* date = Ui::find<QDateEdit>(picker, "endDate");
    EXPECT_EQ(date->date(), now().toLocalTime().date());
    EXPECT_FALSE(picker.rule().endDate.has_value());

    date->setDate(QDate(2026, 6, 30));
    ASSERT_TRUE(picker.rule().endDate.has_value());
    EXPECT_EQ(picker.rule().endDate->toLocalTime().date(), QDate(2026, 6, 30));

    Ui::click(picker, "endAfter");
    EXPECT_TRUE(shown("endAfterRow"));
    EXPECT_EQ(text("occurrencesUnit"), "occurrence");
    Ui::click(picker, "occurrencesPlus");
    EXPECT_EQ(text("occurrencesUnit"), "occurrences");
    Ui::click(picker, "endNever");
    Ui::click(picker, "endOnDate");
    // Switching away and back keeps the date and the count.
    EXPECT_EQ(picker.rule().endDate->toLocalTime().date(), QDate(2026, 6, 30));
    EXPECT_EQ(picker.rule().endOccurrences, 2);
}

TEST_F(RecurrencePatternPickerTest, ChoicesAreChipsAgainstTheTrailingEdgeThatTheKeyboardChooses)
{
    // One chip of each choice is chosen, the others not.
    for (const auto& [chosen, others] :
        { std::pair { "frequencyWeekly",
              QList<const char*> { "frequencyDaily", "frequencyMonthly", "frequencyYearly" } },
            std::pair { "endNever", QList<const char*> { "endOnDate", "endAfter" } } }) {
        EXPECT_TRUE(checked(chosen)) << chosen;
        for (const char* other : others)
            EXPECT_FALSE(checked(other)) << other;
    }

    // The rows end where the editor ends, the captions' words too.
    const auto rightEdge = [&](const char* name) {
        QWidget* widget = Ui::findWidget(picker, QString::fromLatin1(name));
        return widget->mapTo(&picker, QPoint(widget->width(), 0)).x();
    };
    for (const char* name : { "frequencyYearly", "intervalUnit", "endAfter" })
        EXPECT_NEAR(rightEdge(name), picker.width(), 2) << name;
    for (QLabel* label : Ui::findWidget(picker, "frequencySection")->findChildren<QLabel*>()) {
        if (label->text() == u"Frequency") {
            EXPECT_GT(Ui::inkLeft(*label, picker), picker.width() / 2) << "the caption's words trail";
        }
    }

    Ui::findWidget(picker, "frequencyWeekly")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(picker.rule().frequency(), RecurrenceFrequency::monthly);
    EXPECT_TRUE(checked("frequencyMonthly"));
    EXPECT_FALSE(checked("frequencyWeekly"));
    EXPECT_EQ(edits.size(), 1);

    // The steppers are the filled discs with their signs cut out.
    for (const char* name : { "intervalMinus", "intervalPlus" })
        EXPECT_FALSE(Ui::find<QToolButton>(picker, QString::fromLatin1(name))->icon().isNull()) << name;
    EXPECT_TRUE(Symbols::exists(QStringLiteral("minus.circle.fill")));
    EXPECT_TRUE(Symbols::exists(QStringLiteral("plus.circle.fill")));
}

} // namespace
