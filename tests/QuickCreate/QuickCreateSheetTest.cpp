#include "Support/UiTest.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickCreate/ExampleRow.h"
#include "Veyrune/QuickCreate/QuickCreateSheet.h"
#include "Veyrune/QuickCreate/State/QuickCreateState.h"
#include "Veyrune/Scheduling/Language/ExampleSentences.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>

// The quick-create sheet driven like a user: a sentence typed into the
// title, the chips it shows, the kind changed, Create.
namespace {

class QuickCreateSheetTest : public UiTest
{
protected:
    QDateTime slot() const { return QDateTime(now().date(), QTime(14, 30)); }

    QuickCreateSheet& sheet()
    {
        if (!m_sheet) {
            m_sheet = std::make_unique<QuickCreateSheet>(ui.context(), ui.theme(), slot(), true);
            Ui::show(*m_sheet);
        }
        return *m_sheet;
    }

    QStringList chipTexts()
    {
        QStringList texts;
        for (const TintedChip* chip : sheet().findChildren<TintedChip*>(QStringLiteral("detectedChip")))
            texts.append(chip->text());
        return texts;
    }

    // An answer of the tracking card, found as a screen reader names it.
    void answerTracking(const QString& answer)
    {
        auto* card = Ui::find<QWidget>(sheet(), "trackingChoiceCard");
        for (auto* option : card->findChildren<QPushButton*>(QStringLiteral("promptOption"))) {
            if (option->accessibleName() == answer) {
                QTest::mouseClick(option, Qt::LeftButton);
                Ui::settle();
                return;
            }
        }
        ADD_FAILURE() << "no answer " << answer.toStdString();
    }

    void chooseType(const char* raw)
    {
        auto* type = Ui::find<QToolButton>(sheet(), "quickType");
        type->menu()->findChild<QAction*>(QStringLiteral("type") + QString::fromLatin1(raw))->trigger();
        Ui::settle();
    }

    std::unique_ptr<QuickCreateSheet> m_sheet;
};

TEST_F(QuickCreateSheetTest, ASentenceBecomesAnEventWithItsThreeBlocks)
{
    QSignalSpy created(&sheet(), &QuickCreateSheet::created);
    EXPECT_EQ(Ui::find<QToolButton>(sheet(), "quickType")->text(), "Task");
    EXPECT_FALSE(Ui::find<QAbstractButton>(sheet(), "createButton")->isEnabled());
    EXPECT_EQ(Ui::find<QPlainTextEdit>(sheet(), "quickNotes")->placeholderText(), "Add description...");
    Ui::typeInto(
        sheet(), "quickTitle", QStringLiteral("Team sync tomorrow at 3pm for 45 minutes split into 3"));
    ASSERT_TRUE(Ui::find<QWidget>(sheet(), "detectedFieldsCard")->isVisible());
    EXPECT_TRUE(chipTexts().contains(QStringLiteral("Split: 3 blocks")))
        << chipTexts().join(u'|').toStdString();
    // "at 3pm" is the start, not a place.
    EXPECT_FALSE(chipTexts().join(u'|').contains(u"Location")) << chipTexts().join(u'|').toStdString();
    EXPECT_EQ(Ui::find<QComboBox>(sheet(), "splitInto")->currentText(), "3 blocks");
    EXPECT_EQ(Ui::find<QComboBox>(sheet(), "durationUnit")->currentText(), "minutes");

    chooseType("Event");
    EXPECT_EQ(Ui::find<QToolButton>(sheet(), "quickType")->text(), "Event");
    Ui::pressKey(sheet(), "quickTitle", Qt::Key_Return, Qt::ControlModifier);
    Ui::settle();

    EXPECT_EQ(created.count(), 1);
    EXPECT_FALSE(sheet().isVisible());
    const QList<LocalEvent*> events = ui.context().fetch<LocalEvent>().value();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0]->pending());
    EXPECT_EQ(events[0]->startDate(), QDateTime(now().date().addDays(1), QTime(15, 0)));
    EXPECT_EQ(events[0]->timeBlocks().size(), 3);
    EXPECT_TRUE(ui.context().fetch<LocalTask>().value().isEmpty());
}

TEST_F(QuickCreateSheetTest, TheTrackingQuestionIsAnsweredEitherWay)
{
    struct Case
    {
        const char* answer;
        const char* typeShown;
    };
    for (const Case& c :
        { Case { "Goal (Daily Task)", "Goal" }, Case { "Habit (Long-term Tracking)", "Habit" } }) {
        m_sheet.reset();
        Ui::typeInto(sheet(), "quickTitle", QStringLiteral("read 20 pages every day"));
        ASSERT_TRUE(Ui::find<QWidget>(sheet(), "trackingChoiceCard")->isVisible()) << c.answer;
        EXPECT_FALSE(Ui::find<QWidget>(sheet(), "detectedFieldsCard")->isVisible());
        answerTracking(QString::fromUtf8(c.answer));
        EXPECT_FALSE(Ui::find<QWidget>(sheet(), "trackingChoiceCard")->isVisible());
        EXPECT_TRUE(Ui::find<QWidget>(sheet(), "detectedFieldsCard")->isVisible());
        EXPECT_EQ(Ui::find<QToolButton>(sheet(), "quickType")->text(), c.typeShown);
        Ui::click(sheet(), "createButton");
        Ui::settle();
    }
    const QList<LocalGoal*> goals = ui.context().fetch<LocalGoal>().value();
    ASSERT_EQ(goals.size(), 1);
    EXPECT_EQ(goals[0]->repeatsPer(), "day");
    const QList<LocalHabit*> habits = ui.context().fetch<LocalHabit>().value();
    ASSERT_EQ(habits.size(), 1);
    EXPECT_EQ(habits[0]->targetValue(), 20);
    EXPECT_TRUE(Ui::find<QWidget>(sheet(), "habitTarget")->isVisible() || !sheet().isVisible());
}

// The kind's chip stands 12 above and below its symbol and words.
// On the sheet's blue card the answers keep the quiet edge of its other
// cards, not the card's blue.
TEST_F(QuickCreateSheetTest, TheTrackingAnswersKeepTheQuietEdge)
{
    Ui::typeInto(sheet(), "quickTitle", QStringLiteral("read 20 pages every day"));
    auto* card = Ui::find<QWidget>(sheet(), "trackingChoiceCard");
    ASSERT_TRUE(card->isVisible());
    const QList<QPushButton*> answers = card->findChildren<QPushButton*>(QStringLiteral("promptOption"));
    ASSERT_EQ(answers.size(), 2);
    for (const QPushButton* answer : answers) {
        SCOPED_TRACE(answer->accessibleName().toStdString());
        EXPECT_FALSE(ButtonLook::hueOf(answer).isValid());
    }
}

TEST_F(QuickCreateSheetTest, TheTypeChipIsARoomyPill)
{
    auto* type = Ui::find<QToolButton>(sheet(), "quickType");
    const int content = std::max(type->fontMetrics().height(), type->iconSize().height());
    EXPECT_EQ(type->sizeHint().height(), content + 24);
}

// The title's capsule is at least 36 high round the field padded 8 above and
// below, and its glow follows a capsule of that height.
TEST_F(QuickCreateSheetTest, TheTitleIsAThirtySixPointCapsule)
{
    auto* pill = Ui::find<QWidget>(sheet(), "quickTitlePill");
    auto* field = Ui::find<QWidget>(sheet(), "quickTitle");
    Ui::settle();
    EXPECT_EQ(pill->height(), std::max(36, field->sizeHint().height() + 2 * 8));
    const QList<RotatingGlowView*> glows = pill->parentWidget()->findChildren<RotatingGlowView*>();
    const bool followsTheCapsule = std::any_of(
        glows.begin(), glows.end(), [](const RotatingGlowView* glow) { return glow->cornerRadius() == 18; });
    EXPECT_TRUE(followsTheCapsule);
}

// The fill a field's capsule is painted with, read in its padding above the content.
QColor paintedFill(QWidget& pill)
{
    QImage painted(pill.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    pill.render(&painted, {}, {}, QWidget::DrawChildren);
    return painted.pixelColor(pill.width() / 2, 5);
}

// The title is its edge alone until focused; the place and attendee fields keep
// a 4 % wash whether the focus is in them or not.
TEST_F(QuickCreateSheetTest, TheFieldsCapsulesKeepTheirOwnFills)
{
    chooseType("Event");
    QWidget* location = Ui::find<QWidget>(sheet(), "quickLocation");
    auto* pill = qobject_cast<FocusPill*>(location->parentWidget());
    ASSERT_NE(pill, nullptr);
    pill->parentWidget()->show(); // the row waits for a place read from the title
    Ui::find<QWidget>(sheet(), "quickNotes")->setFocus();
    Ui::settle();
    EXPECT_EQ(paintedFill(*Ui::find<FocusPill>(sheet(), "quickTitlePill")).alpha(), 0);
    EXPECT_NEAR(paintedFill(*pill).alphaF(), 0.04, 0.003);
    location->setFocus();
    Ui::settle();
    EXPECT_FALSE(pill->isFocusFilled());
    EXPECT_NEAR(paintedFill(*pill).alphaF(), 0.04, 0.003) << "no darker while typed in";
}

// The description darkens while written in, whatever the focus effect says;
// the title only with the effect on.
TEST_F(QuickCreateSheetTest, TheDescriptionDarkensEvenWithTheFocusEffectOff)
{
    ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
    QWidget* notes = Ui::find<QWidget>(sheet(), "quickNotes");
    notes->setFocus();
    Ui::settle();
    EXPECT_TRUE(qobject_cast<FocusPill*>(notes->parentWidget())->isFocusFilled());
    Ui::find<QWidget>(sheet(), "quickTitle")->setFocus();
    Ui::settle();
    EXPECT_FALSE(Ui::find<FocusPill>(sheet(), "quickTitlePill")->isFocusFilled());
}

// A detected field's chip: padded 8 by 4, its colour at 20 % behind caption words.
TEST_F(QuickCreateSheetTest, ADetectedChipIsPaddedEightByFour)
{
    Ui::typeInto(sheet(), "quickTitle", QStringLiteral("Workshop tomorrow at 3pm for 2 hours"));
    Ui::settle();
    const QList<TintedChip*> chips = sheet().findChildren<TintedChip*>(QStringLiteral("detectedChip"));
    ASSERT_FALSE(chips.isEmpty());
    for (const TintedChip* chip : chips) {
        SCOPED_TRACE(chip->text().toStdString());
        EXPECT_EQ(chip->font().pointSizeF(), TextStyle::font(TextStyle::Size::Caption).pointSizeF());
        EXPECT_EQ(chip->sizeHint().height(),
            chip->fontMetrics().size(Qt::TextSingleLine, chip->text()).height() + 2 * 4);
        EXPECT_EQ(chip->fill(),
            ReadableColor::tinted(chip->hue(), chip->palette().color(QPalette::Window), 0.20).fill);
    }
}

TEST_F(QuickCreateSheetTest, EscapeStoresNothing)
{
    Ui::typeInto(sheet(), "quickTitle", QStringLiteral("Pay rent tomorrow"));
    Ui::pressKey(sheet(), "quickTitle", Qt::Key_Escape);
    Ui::settle();
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_TRUE(ui.context().fetch<LocalTask>().value().isEmpty());
    EXPECT_FALSE(ui.context().hasChanges());
}

// A reminder shows only its start; the duration it hid comes back with a task.
TEST_F(QuickCreateSheetTest, RowsFollowTheKind)
{
    Ui::typeInto(sheet(), "quickTitle", QStringLiteral("Workshop for 2 hours"));
    chooseType("Reminder");
    EXPECT_FALSE(Ui::find<QWidget>(sheet(), "durationValue")->isVisible());
    EXPECT_FALSE(Ui::find<QWidget>(sheet(), "splitInto")->isVisible());
    chooseType("Habit");
    EXPECT_TRUE(Ui::find<QWidget>(sheet(), "habitTarget")->isVisible());
    chooseType("Task");
    ASSERT_TRUE(Ui::find<QWidget>(sheet(), "durationValue")->isVisible());
    EXPECT_EQ(Ui::find<QComboBox>(sheet(), "durationValue")->currentText(), "2");
    EXPECT_EQ(Ui::find<QComboBox>(sheet(), "durationUnit")->currentText(), "hours");
}

TEST_F(QuickCreateSheetTest, AnExampleFillsTheTitle)
{
    Ui::click(sheet(), "examplesButton");
    ASSERT_TRUE(Ui::find<QWidget>(sheet(), "examplesCard")->isVisible());
    // Four of the kind's sentences, and how many more there are.
    const int taskExamples = int(ExampleSentences::examplesFor(QStringLiteral("Task")).size());
    EXPECT_EQ(
        sheet().findChildren<QPushButton*>(QStringLiteral("example")).size(), std::min(taskExamples, 4));
    if (taskExamples > 4) {
        EXPECT_EQ(Ui::find<QLabel>(sheet(), "moreExamples")->text(),
            QStringLiteral("+ %1 more examples").arg(taskExamples - 4));
    }
    auto* example = Ui::find<QPushButton>(sheet(), "example");
    const QString sentence = example->text();
    example->click();
    Ui::settle();
    EXPECT_FALSE(Ui::find<QWidget>(sheet(), "examplesCard")->isVisible());
    EXPECT_EQ(sheet().state().form().title, sentence);
}

// A sentence wraps onto a second line of its row and no further: the rest
// ends in an ellipsis, and the row is as tall as the lines it shows.
TEST_F(QuickCreateSheetTest, AnExampleRowShowsAtMostTwoLines)
{
    const QString shortSentence = QStringLiteral("Call mom tomorrow");
    const QString longSentence
        = QStringLiteral("Practise the piano every weekday evening for forty minutes, "
                         "with scales first and then the new sonata, until the recital "
                         "at the end of next month in the town hall");
    struct Case
    {
        QString sentence;
        int lines;
        bool cut;
    };
    const Case cases[] = { { shortSentence, 1, false }, { longSentence, 2, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        ExampleRow row(c.sentence);
        EXPECT_EQ(ButtonLook::cardRadiusOf(&row), 6);
        const int width = 260;
        const QStringList lines = row.shownLines(width);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.cut);
        if (!c.cut)
            EXPECT_EQ(lines.join(u' '), c.sentence);
        else
            EXPECT_TRUE(c.sentence.startsWith(lines.first()));
        EXPECT_EQ(row.heightForWidth(width) > ExampleRow(shortSentence).heightForWidth(width), c.lines > 1);
    }
}

} // namespace
