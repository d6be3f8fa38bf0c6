#include "Support/UiTest.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/BlurView.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/DateTimeMenuField.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/NewCategorySheet.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/StepDueDateEditor.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TwentyFourHourPicker.h"
#include "Veyrune/Theme/WrappingLabel.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class ControlsTest : public UiTest
{ };

QDateTime berlin(int y, int mo, int d, int h, int mi, int s = 0)
{
    return LocalCalendar::at(QDate(y, mo, d), QTime(h, mi, s));
}

TEST_F(ControlsTest, thePickerShowsAndSetsTwentyFourHourTimes)
{
    TwentyFourHourPicker picker;
    picker.setDateTime(berlin(2026, 3, 2, 9, 5, 42));
    Ui::show(picker);
    auto* hour = Ui::find<QComboBox>(picker, QStringLiteral("hourMenu"));
    auto* minute = Ui::find<QComboBox>(picker, QStringLiteral("minuteMenu"));
    EXPECT_EQ(hour->currentText(), u"09");
    EXPECT_EQ(minute->currentText(), u"05");
    EXPECT_EQ(hour->count(), 24);
    EXPECT_EQ(minute->count(), 60);
    EXPECT_EQ(hour->itemText(23), u"23");

    QSignalSpy changed(&picker, &TwentyFourHourPicker::dateTimeChanged);
    hour->activated(17);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.dateTime(), berlin(2026, 3, 2, 17, 5)) << "same day, seconds cleared";
}

// The hour and minute menus keep one width, so the colon between them stands
// still whatever the font; the two digits read whole in it.
TEST_F(ControlsTest, theTimeMenusKeepOneWidthThatHoldsTheirDigits)
{
    TwentyFourHourPicker picker;
    picker.setDateTime(berlin(2026, 3, 2, 9, 5));
    Ui::show(picker);
    for (const char* name : { "hourMenu", "minuteMenu" }) {
        auto* menu = Ui::find<QComboBox>(picker, QString::fromLatin1(name));
        EXPECT_EQ(menu->width(), 64) << name;
        const QRect words = menu->lineEdit()->geometry();
        EXPECT_GE(words.width(), menu->lineEdit()->fontMetrics().horizontalAdvance(QStringLiteral("00")))
            << name;
        QFont large = menu->font();
        large.setPointSizeF(large.pointSizeF() * 1.5);
        menu->setFont(large);
        Ui::settle();
        EXPECT_EQ(menu->width(), 64) << name << " under a larger font";
    }
}

TEST_F(ControlsTest, aSkippedTimeBecomesTheNextExistingOne)
{
    TwentyFourHourPicker picker;
    picker.setDateTime(berlin(2026, 3, 29, 9, 30));
    picker.findChild<QComboBox*>(QStringLiteral("hourMenu"))->activated(2);
    EXPECT_EQ(picker.dateTime().toLocalTime().time(), QTime(3, 0));
    EXPECT_EQ(picker.dateTime().toLocalTime().date(), QDate(2026, 3, 29));
}

TEST_F(ControlsTest, typedHoursAreTakenAndImpossibleOnesRefusedAsTyped)
{
    TwentyFourHourPicker picker;
    picker.setDateTime(berlin(2026, 3, 2, 9, 5));
    Ui::show(picker);
    auto* hourText = Ui::find<QComboBox>(picker, QStringLiteral("hourMenu"))->lineEdit();
    hourText->selectAll();
    Ui::typeInto(picker, QStringLiteral("hourMenu"), QStringLiteral("7"));
    Ui::pressKey(picker, QStringLiteral("hourMenu"), Qt::Key_Return);
    EXPECT_EQ(picker.dateTime().toLocalTime().time(), QTime(7, 5));

    hourText->selectAll();
    QTest::keyClicks(hourText, QStringLiteral("25x"));
    EXPECT_EQ(hourText->text(), u"2") << "a 5 after a 2 and a letter are refused as typed";

    auto* minuteText = Ui::find<QComboBox>(picker, QStringLiteral("minuteMenu"))->lineEdit();
    minuteText->selectAll();
    QTest::keyClicks(minuteText, QStringLiteral("61"));
    EXPECT_EQ(minuteText->text(), u"6");
    minuteText->clear();
    minuteText->setFocus();
    hourText->setFocus();
    Ui::settle();
    EXPECT_EQ(minuteText->text(), u"05") << "an unfinished minute gives way to the time as it was";
}

// A wrapping label remembers what it measured: each change that moves its
// words must still give the size a plain label gives, never the old one.
TEST_F(ControlsTest, aWrappingLabelMeasuresAsAPlainLabelThroughEveryChange)
{
    WrappingLabel remembering(QStringLiteral("Starts in 3 days"));
    QLabel plain(QStringLiteral("Starts in 3 days"));
    plain.setWordWrap(true);
    const auto same = [&](const char* after) {
        for (const int width : { 60, 120, 400 })
            EXPECT_EQ(remembering.heightForWidth(width), plain.heightForWidth(width))
                << after << " at " << width;
        EXPECT_EQ(remembering.sizeHint(), plain.sizeHint()) << after;
        EXPECT_EQ(remembering.minimumSizeHint(), plain.minimumSizeHint()) << after;
    };
    same("the first text");
    const QString longer
        = QStringLiteral("Repeats every second Tuesday of the month until the end of the year");
    remembering.setText(longer);
    plain.setText(longer);
    same("a longer text");
    QFont bigger = remembering.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.6);
    remembering.setFont(bigger);
    plain.setFont(bigger);
    same("a bigger font");
    remembering.setContentsMargins(10, 6, 10, 6);
    plain.setContentsMargins(10, 6, 10, 6);
    same("margins");
    remembering.setIndent(24);
    plain.setIndent(24);
    same("an indent");
    EXPECT_GT(remembering.heightForWidth(120), QLabel(QStringLiteral("x")).heightForWidth(120))
        << "the longer text wraps onto several lines";
}

TEST_F(ControlsTest, aBusyButtonShowsASmallRingInPlaceOfItsWordsAndKeepsItsWidth)
{
    QPushButton button(QStringLiteral("Change Photo"));
    Ui::show(button);
    const int width = button.width();
    BusyBar::label(button, true, QStringLiteral("Change Photo"), QStringLiteral("Uploading photo"));
    Ui::settle();
    auto* bar = button.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_EQ(bar->accessibleName(), "Uploading photo");
    auto* ring = qobject_cast<BusyRing*>(bar);
    ASSERT_NE(ring, nullptr) << "a small spinner, not a bar";
    EXPECT_EQ(ring->size(), QSize(BusyRing::SmallSide, BusyRing::SmallSide));
    EXPECT_EQ(ring->geometry().center(), button.rect().center()) << "where the words stood";
    EXPECT_GE(button.width(), width) << "nothing beside it moves";
    EXPECT_TRUE(button.rect().contains(bar->geometry()));

    BusyBar::label(button, false, QStringLiteral("Change Image"), QStringLiteral("Uploading photo"));
    Ui::settle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(button.text(), "Change Image");
}

// A filled button at work is disabled, yet its patch keeps its hue so the white ring turning on it
// reads; disabled for any other reason, it fades as before.
TEST_F(ControlsTest, aFilledButtonAtWorkKeepsItsPatchUnderItsWhiteRing)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        QPushButton button(QStringLiteral("Confirm Reschedule"));
        ButtonLook::setFilled(button, {}, ButtonLook::Shape::capsule);
        button.resize(240, 36);
        Ui::show(button);
        // Beside the ring, inside the patch.
        const auto patch = [&button] {
            const QImage drawn = Ui::render(button);
            return drawn.pixelColor(drawn.width() / 5, drawn.height() / 2);
        };
        const QColor enabled = patch();

        button.setEnabled(false);
        BusyBar::label(
            button, true, button.text(), QStringLiteral("Rescheduling"), BusyBar::Indicator::WhiteRing);
        Ui::settle();
        EXPECT_EQ(patch(), enabled) << "at work, not faded";
        auto* ring = button.findChild<BusyRing*>();
        ASSERT_NE(ring, nullptr);
        EXPECT_GE(ReadableColor::contrast(ring->color(), patch()), 3.0) << "the ring reads on its patch";

        BusyBar::label(button, false, QStringLiteral("Confirm Reschedule"), QStringLiteral("Rescheduling"),
            BusyBar::Indicator::WhiteRing);
        Ui::settle();
        EXPECT_NE(patch(), enabled) << "disabled and idle, it fades";
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

TEST_F(ControlsTest, aBusyButtonShowsASmallRingJustBeforeItsCentredWords)
{
    QPushButton button(QStringLiteral("Submit Feature Request"));
    button.resize(400, 40);
    Ui::show(button);
    button.setText(QStringLiteral("Submitting..."));
    BusyBar::besideWords(button, true, QStringLiteral("Submitting..."));
    Ui::settle();
    auto* bar = button.findChild<QProgressBar*>(QStringLiteral("busyBesideWords"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->accessibleName(), "Submitting...");
    auto* ring = qobject_cast<BusyRing*>(bar);
    ASSERT_NE(ring, nullptr) << "a small spinner, not a bar";
    EXPECT_EQ(ring->color(), TextStyle::color(TextStyle::Color::Secondary, button.palette()));
    const int words = button.fontMetrics().horizontalAdvance(button.text());
    const int wordsLeft = button.width() / 2 - words / 2;
    EXPECT_LE(bar->geometry().right(), wordsLeft) << "the ring does not cover the words";
    EXPECT_GE(bar->geometry().right(), wordsLeft - 8) << "the ring stands just before them";

    // Longer words push the ring further out.
    const int before = bar->geometry().left();
    button.setText(QStringLiteral("Submitting the request..."));
    BusyBar::besideWords(button, true, QStringLiteral("Submitting..."));
    Ui::settle();
    EXPECT_LT(bar->geometry().left(), before);

    button.setText(QStringLiteral("Submit Feature Request"));
    BusyBar::besideWords(button, false, QStringLiteral("Submitting..."));
    Ui::settle();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ControlsTest, anAccordionOpensAndClosesOnItsHeader)
{
    auto* content = new QLabel(QStringLiteral("Colours and picture"));
    AccordionSection section(QStringLiteral("Sidebar background"), content);
    QSignalSpy changed(&section, &AccordionSection::expandedChanged);
    Ui::show(section);
    EXPECT_FALSE(content->isVisible()) << "only the header while closed";
    const QImage closedHeader = Ui::render(*Ui::find(section, QStringLiteral("accordionHeader")));

    Ui::click(section, QStringLiteral("accordionHeader"));
    EXPECT_TRUE(section.isExpanded());
    EXPECT_TRUE(content->isVisible());
    EXPECT_NE(Ui::render(*Ui::find(section, QStringLiteral("accordionHeader"))), closedHeader)
        << "the chevron turns";

    Ui::click(section, QStringLiteral("accordionHeader"));
    EXPECT_TRUE(Ui::waitUntil([&] { return !content->isVisible(); })) << "hidden once faded out";
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.constLast().constFirst().toBool());

    Ui::pressKey(section, QStringLiteral("accordionHeader"), Qt::Key_Space);
    EXPECT_TRUE(section.isExpanded()) << "the keyboard opens it too";
}

TEST_F(ControlsTest, theGlowDrawsOnlyWhileActiveWithColours)
{
    QWidget screen;
    screen.resize(300, 160);
    auto* editor = new QWidget(&screen);
    editor->setGeometry(50, 40, 200, 80);
    auto* glow = new RotatingGlowView;
    glow->follow(editor);
    glow->setColors({ Qt::red });
    Ui::show(screen);
    const int m = RotatingGlowView::margin();
    EXPECT_EQ(glow->geometry(), editor->geometry().adjusted(-m, -m, m, m));
    EXPECT_TRUE(glow->testAttribute(Qt::WA_TransparentForMouseEvents));

    const auto maxAlpha = [&] {
        const QImage painted = Ui::render(*glow);
        int most = 0;
        for (int x = 0; x < painted.width(); ++x)
            most = qMax(most, painted.pixelColor(x, painted.height() / 2).alpha());
        return most;
    };
    EXPECT_EQ(maxAlpha(), 0) << "inactive";
    glow->setActive(true);
    glow->setGlowOpacity(0.8);
    const QColor edge = Ui::render(*glow).pixelColor(m, glow->height() / 2);
    EXPECT_GT(edge.alpha(), 0);
    EXPECT_GT(edge.red(), 200);
    EXPECT_LT(edge.green(), 40) << "one colour makes a ring of that colour";
    const int strong = maxAlpha();
    glow->setGlowOpacity(0.4);
    EXPECT_NEAR(maxAlpha(), strong / 2, 8) << "the opacity scales the whole glow";

    glow->setColors({});
    EXPECT_EQ(maxAlpha(), 0) << "no colours, no glow";
    editor->move(60, 30);
    EXPECT_EQ(glow->pos(), QPoint(60 - m, 30 - m)) << "it follows the editor";
}

// An editor in a column that ends at its edge still glows all round: the
// glow lives on the page and follows the column's moves; on a scrolled page
// it stays on the page, where the viewport clips it with the page.
TEST_F(ControlsTest, theGlowIsNotCutOffByTheEditorsColumn)
{
    QWidget screen;
    screen.resize(400, 300);
    auto* column = new QWidget(&screen);
    column->setGeometry(40, 40, 300, 60);
    auto* editor = new QWidget(column);
    editor->setGeometry(0, 10, 300, 40);
    auto* glow = new RotatingGlowView;
    glow->follow(editor);
    Ui::show(screen);
    const int m = RotatingGlowView::margin();
    const QRect around = QRect(editor->mapTo(&screen, QPoint()), editor->size()).adjusted(-m, -m, m, m);
    const QRect shown(glow->mapTo(&screen, QPoint()), glow->size());
    EXPECT_EQ(shown, around);
    EXPECT_TRUE(glow->parentWidget()->rect().contains(glow->geometry())) << "nothing clips it";
    column->move(50, 60);
    EXPECT_EQ(QRect(glow->mapTo(&screen, QPoint()), glow->size()), around.translated(10, 20))
        << "it follows the column's moves";

    QScrollArea scroll(&screen);
    auto* page = new QWidget;
    auto* inPage = new QWidget(page);
    inPage->setGeometry(0, 0, 200, 30);
    page->resize(200, 400);
    scroll.setWidget(page);
    auto* scrolledGlow = new RotatingGlowView;
    scrolledGlow->follow(inPage);
    EXPECT_EQ(scrolledGlow->parentWidget(), page);

    QPointer<RotatingGlowView> kept(glow);
    delete column;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept) << "the glow goes with its editor";
}

TEST_F(ControlsTest, aBlurViewIsTranslucentUnlessGlassIsOff)
{
    BlurView surface(BlurView::Material::Sidebar);
    surface.resize(80, 60);
    Ui::show(surface);
    EXPECT_LT(Ui::pixel(surface, { 40, 30 }).alpha(), 255);
    surface.setTranslucent(false);
    EXPECT_EQ(Ui::pixel(surface, { 40, 30 }), surface.palette().color(QPalette::Window));
}

TEST_F(ControlsTest, theStepEditorReportsItsButtonsAndChangesTheDateAtOnce)
{
    StepDueDateEditor editor(QStringLiteral("de_DE"));
    editor.setTempDueDate(berlin(2026, 3, 6, 14, 30));
    Ui::show(editor);
    QSignalSpy today(&editor, &StepDueDateEditor::todayClicked);
    QSignalSpy clear(&editor, &StepDueDateEditor::clearClicked);
    QSignalSpy save(&editor, &StepDueDateEditor::saveClicked);
    QSignalSpy cancel(&editor, &StepDueDateEditor::cancelClicked);
    Ui::click(editor, QStringLiteral("todayButton"));
    Ui::click(editor, QStringLiteral("clearButton"));
    EXPECT_EQ(today.count(), 1);
    EXPECT_EQ(clear.count(), 1);
    EXPECT_EQ(editor.tempDueDate(), berlin(2026, 3, 6, 14, 30)) << "the buttons only report";

    auto* calendar = Ui::find<QCalendarWidget>(editor, QStringLiteral("calendar"));
    EXPECT_EQ(calendar->locale().language(), QLocale::German);
    calendar->clicked(QDate(2026, 3, 12));
    EXPECT_EQ(editor.tempDueDate(), berlin(2026, 3, 12, 14, 30)) << "a new day, the same time";
    Ui::click(editor, QStringLiteral("cancelButton"));
    EXPECT_EQ(editor.tempDueDate(), berlin(2026, 3, 12, 14, 30)) << "undoing is the screen's";

    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(save.count(), 1);
    EXPECT_EQ(cancel.count(), 2);
}

// A day reached with the arrow keys is the editor's day as a clicked one is:
// Save then stores it, not the day the editor opened on.
TEST_F(ControlsTest, theStepEditorTakesADayChosenWithTheKeys)
{
    StepDueDateEditor editor(QStringLiteral("en_GB"));
    editor.setTempDueDate(berlin(2026, 3, 6, 14, 30));
    Ui::show(editor);
    QSignalSpy changed(&editor, &StepDueDateEditor::tempDueDateChanged);
    auto* calendar = Ui::find<QCalendarWidget>(editor, QStringLiteral("calendar"));
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    days->setFocus();

    struct Step
    {
        const char* name;
        Qt::Key key;
        QDateTime expected;
    };
    const Step steps[] = {
        { "right: the next day", Qt::Key_Right, berlin(2026, 3, 7, 14, 30) },
        { "down: a week on", Qt::Key_Down, berlin(2026, 3, 14, 14, 30) },
        { "left: the day before", Qt::Key_Left, berlin(2026, 3, 13, 14, 30) },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        QTest::keyClick(days, step.key);
        EXPECT_EQ(calendar->selectedDate(), step.expected.date());
        EXPECT_EQ(editor.tempDueDate(), step.expected) << "the same time on the day the keys reached";
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed.last().first().toDateTime(), step.expected);
    }

    changed.clear();
    editor.setTempDueDate(berlin(2026, 4, 1, 9, 0));
    EXPECT_EQ(editor.tempDueDate(), berlin(2026, 4, 1, 9, 0)) << "a date handed in is kept as it is";
    EXPECT_TRUE(changed.isEmpty()) << "only the user's choice is reported";
}

// Without an icon theme, the month arrows are the program's chevrons in the
// text colour, not Qt's stock green arrows.
TEST_F(ControlsTest, theCalendarsMonthArrowsAreDrawnInTheTextColour)
{
    StepDueDateEditor editor(QStringLiteral("en_GB"));
    Ui::show(editor);
    auto* calendar = Ui::find<QCalendarWidget>(editor, QStringLiteral("calendar"));
    for (const char* name : { "qt_calendar_prevmonth", "qt_calendar_nextmonth" }) {
        auto* arrow = calendar->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(arrow) << name;
        const QImage drawn = arrow->icon().pixmap(QSize(16, 16)).toImage();
        int ink = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                if (pixel.alpha() < 128)
                    continue;
                ++ink;
                EXPECT_LT(pixel.hsvSaturation(), 40) << name << " at " << x << "," << y;
            }
        }
        EXPECT_GT(ink, 4) << name;
    }
}

TEST_F(ControlsTest, theNewStepEditorHasClearAndApplyAndReturnApplies)
{
    StepDueDateEditor editor(QStringLiteral("en_GB"), StepDueDateEditor::Buttons::clearApply);
    editor.setTempDueDate(berlin(2026, 3, 6, 0, 0));
    Ui::show(editor);
    EXPECT_FALSE(editor.findChild<QPushButton*>(QStringLiteral("cancelButton")));
    EXPECT_FALSE(editor.findChild<QPushButton*>(QStringLiteral("saveButton")));
    auto* apply = Ui::find<QPushButton>(editor, QStringLiteral("applyButton"));
    EXPECT_EQ(apply->text(), u"Apply");
    QSignalSpy applied(&editor, &StepDueDateEditor::saveClicked);
    QSignalSpy cleared(&editor, &StepDueDateEditor::clearClicked);
    Ui::click(editor, QStringLiteral("applyButton"));
    QTest::keyClick(&editor, Qt::Key_Return);
    Ui::click(editor, QStringLiteral("clearButton"));
    EXPECT_EQ(applied.count(), 2);
    EXPECT_EQ(cleared.count(), 1);
}

TEST_F(ControlsTest, aNewCategoryNeedsAVisibleName)
{
    NewCategorySheet sheet;
    Ui::show(sheet);
    EXPECT_EQ(sheet.windowTitle(), u"New Category");
    auto* create = Ui::find<QPushButton>(sheet, QStringLiteral("createButton"));
    EXPECT_FALSE(create->isEnabled());
    Ui::typeInto(sheet, QStringLiteral("categoryNameField"), QStringLiteral("  "));
    EXPECT_FALSE(create->isEnabled());
    sheet.setNewCategoryName(QStringLiteral("\n \n"));
    EXPECT_FALSE(create->isEnabled()) << "line breaks count as blank";
    Ui::typeInto(sheet, QStringLiteral("categoryNameField"), QStringLiteral("x"));
    EXPECT_TRUE(create->isEnabled()) << "an empty colour does not hold it back";

    QSignalSpy accepted(&sheet, &QDialog::accepted);
    Ui::typeInto(sheet, QStringLiteral("categoryColorField"), QStringLiteral(" not hex"));
    Ui::click(sheet, QStringLiteral("createButton"));
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(sheet.newCategoryColorHex(), u" not hex") << "handed over exactly as typed";
}

TEST_F(ControlsTest, escapeCancelsTheNewCategory)
{
    NewCategorySheet sheet;
    Ui::show(sheet);
    QSignalSpy rejected(&sheet, &QDialog::rejected);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
}

TEST_F(ControlsTest, aFocusAwareButtonShowsItsFocusedLookAndDimsWhilePressed)
{
    const FocusAwareButtonStyle style { false, Qt::blue, Qt::gray, Qt::white, Qt::black, {} };
    FocusAwareButton button(QStringLiteral("Week"), style);
    Ui::show(button);
    const QPoint inside(button.width() / 2, 3);
    EXPECT_EQ(button.sizeHint().width(), button.fontMetrics().horizontalAdvance(QStringLiteral("Week")) + 24);
    EXPECT_EQ(Ui::pixel(button, inside), QColor(Qt::gray));

    button.setDown(true);
    const QColor pressed = Ui::pixel(button, inside);
    const QColor behind = button.palette().color(QPalette::Window);
    const QColor gray(Qt::gray);
    EXPECT_NEAR(pressed.red(), 0.85 * gray.red() + 0.15 * behind.red(), 1.5)
        << "pressed: the unfocused colours at 0.85";
    EXPECT_NEAR(pressed.blue(), 0.85 * gray.blue() + 0.15 * behind.blue(), 1.5);
    button.setDown(false);

    auto focused = style;
    focused.isFocused = true;
    button.setButtonStyle(focused);
    EXPECT_EQ(Ui::pixel(button, inside), QColor(Qt::blue));
}

// The date field writes the locale's short date with the year in full and a
// numeric month and day in two digits; a month the locale names stays named.
TEST_F(ControlsTest, theDateFieldPadsANumericMonthAndKeepsANamedOne)
{
    struct Case
    {
        const char* locale;
        const char* shown;
    };
    const Case cases[] = {
        { "C", "02 Mar 2026, 09:30" },
        { "en_US", "03/02/2026, 9:30 AM" },
        { "en_GB", "02/03/2026, 09:30" },
        { "de_DE", "02.03.2026, 09:30" },
    };
    const QLocale before;
    for (const Case& one : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(one.locale)));
        DateTimeMenuField field(ui.theme(), QStringLiteral("Starts"));
        field.setDate(berlin(2026, 3, 2, 9, 30));
        EXPECT_EQ(field.accessibleDescription(), QString::fromUtf8(one.shown)) << one.locale;
    }
    QLocale::setDefault(before);
}

// The capsule's chevron turns up with a spring as the popup opens and back as it closes, never at a jump.
TEST_F(ControlsTest, theDateFieldsChevronSpringsUpAndDownWithItsPopup)
{
    DateTimeMenuField field(ui.theme(), QStringLiteral("Starts"));
    field.setDate(berlin(2026, 3, 2, 9, 30));
    Ui::show(field);
    field.click();
    ASSERT_TRUE(field.isOpen());
    EXPECT_LT(field.chevronTurn(), 180) << "the turn starts where the chevron stood";
    EXPECT_TRUE(Ui::waitUntil([&] { return qFuzzyCompare(field.chevronTurn(), 180.0); }));
    field.click();
    ASSERT_FALSE(field.isOpen());
    EXPECT_GT(field.chevronTurn(), 0);
    EXPECT_TRUE(Ui::waitUntil([&] { return qFuzzyIsNull(field.chevronTurn()); }));
}

// The popup's time is what it is for: drawn larger than its words. The month
// keeps their size, as a larger one would not fit the popup's 300.
TEST_F(ControlsTest, theDatePopupDrawsItsTimeLargerThanItsWords)
{
    DateTimeMenuField field(ui.theme(), QStringLiteral("Starts"));
    field.setDate(berlin(2026, 3, 2, 9, 30));
    Ui::show(field);
    field.click();
    ASSERT_TRUE(field.isOpen());
    const qreal words = Ui::find(field, "dateToday")->font().pointSizeF();
    EXPECT_NEAR(Ui::find(field, "dateTime")->font().pointSizeF(), words * 1.3, 0.01);
    const QWidget* calendar = Ui::find(field, "dateCalendar");
    EXPECT_GE(calendar->width(), calendar->minimumSizeHint().width()) << "the month fits the popup";
    EXPECT_EQ(calendar->window()->width(), 300);
}

} // namespace
