#include "Support/NoSpecialDays.h"
#include "Support/UiTest.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickEntry/ExamplesPanel.h"
#include "Veyrune/QuickEntry/NaturalLanguageInputPanel.h"
#include "Veyrune/QuickEntry/PromptCard.h"
#include "Veyrune/Theme/ButtonLook.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>

// The entry panel on real widgets, creating through the main window's own handler.
namespace {

class QuickEntryPanelTest : public UiTest
{
protected:
    void SetUp() override
    {
        panel = std::make_unique<NaturalLanguageInputPanel>(
            [this](const ScheduleIntent& intent) { return window.creation().createFromIntent(intent); },
            ui.theme());
        panel->resize(700, 420);
        Ui::show(*panel);
        Ui::settle();
    }

    void type(const QString& text)
    {
        panel->field()->setFocus();
        QTest::keyClicks(panel->field(), text);
    }

    void click(const QString& name)
    {
        QTest::mouseClick(Ui::find<QAbstractButton>(*panel, name), Qt::LeftButton);
    }

    QPushButton* option(const QString& prompt, const QString& title)
    {
        auto* card = panel->findChild<PromptCard*>(prompt);
        if (!card || !card->isVisible())
            return nullptr;
        for (auto* button : card->findChildren<QPushButton*>(QStringLiteral("promptOption")))
            if (button->accessibleName() == title)
                return button;
        return nullptr;
    }

    template <typename Model>
    QList<Model*> stored()
    {
        auto rows = ui.context().fetch<Model>();
        return rows.ok() ? rows.value() : QList<Model*> {};
    }

    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
    std::unique_ptr<NaturalLanguageInputPanel> panel;
};

TEST_F(QuickEntryPanelTest, ATypedSentenceIsCreatedAndThePanelAsksToClose)
{
    QSignalSpy closed(panel.get(), &NaturalLanguageInputPanel::closeRequested);
    EXPECT_FALSE(Ui::find<QPushButton>(*panel, QStringLiteral("createFromSentence"))->isEnabled());
    type(QStringLiteral("Buy milk tomorrow"));
    click(QStringLiteral("createFromSentence"));
    Ui::settle();
    const QList<LocalTask*> tasks = stored<LocalTask>();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0]->title(), u"Buy milk");
    EXPECT_TRUE(tasks[0]->startDate() || tasks[0]->targetDate()) << "tomorrow is kept";
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(QuickEntryPanelTest, ReturnInAnEmptyFieldSaysWhatIsMissing)
{
    panel->field()->setFocus();
    QTest::keyClick(panel->field(), Qt::Key_Return);
    auto* error = Ui::find<QLabel>(*panel, QStringLiteral("parseError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), u"Please enter a description");
}

TEST_F(QuickEntryPanelTest, TheTrackingQuestionMakesAHabitWhenAskedTo)
{
    type(QStringLiteral("Read 30 minutes per day"));
    QTest::keyClick(panel->field(), Qt::Key_Return);
    Ui::settle();
    QPushButton* habit
        = option(QStringLiteral("trackingPrompt"), QStringLiteral("Habit (Long-term Tracking)"));
    ASSERT_TRUE(habit);
    EXPECT_TRUE(ButtonLook::hueOf(habit).isValid()) << "the panel's answers are edged in its accent";
    EXPECT_TRUE(stored<LocalHabit>().isEmpty());
    QTest::mouseClick(habit, Qt::LeftButton);
    Ui::settle();
    ASSERT_EQ(stored<LocalHabit>().size(), 1);
    EXPECT_TRUE(panel->field()->toPlainText().isEmpty());
}

TEST_F(QuickEntryPanelTest, ATimeWithoutADateAsksWhenAndClosingTheQuestionKeepsTheSentence)
{
    type(QStringLiteral("Call mom at 3pm"));
    click(QStringLiteral("createFromSentence"));
    Ui::settle();
    EXPECT_TRUE(option(QStringLiteral("datePrompt"), QStringLiteral("Today")))
        << "15:00 is still ahead at 09:30";
    EXPECT_TRUE(option(QStringLiteral("datePrompt"), QStringLiteral("Every Weekday")));
    QTest::mouseClick(Ui::find<QToolButton>(*panel->findChild<PromptCard*>(QStringLiteral("datePrompt")),
                          QStringLiteral("promptClose")),
        Qt::LeftButton);
    Ui::settle();
    EXPECT_FALSE(option(QStringLiteral("datePrompt"), QStringLiteral("Today")));
    EXPECT_EQ(panel->field()->toPlainText(), u"Call mom at 3pm");
    EXPECT_TRUE(stored<LocalTask>().isEmpty());
}

TEST_F(QuickEntryPanelTest, AnExampleFillsTheField)
{
    type(QStringLiteral("something else"));
    click(QStringLiteral("showExamples"));
    Ui::settle();
    auto* examples = panel->findChild<ExamplesPanel*>();
    ASSERT_TRUE(examples && examples->isVisible());
    const QList<QPushButton*> rows = examples->findChildren<QPushButton*>(QStringLiteral("example"));
    ASSERT_EQ(rows.size(), ExamplesPanel::ShownExamples);
    const QString sentence = rows[2]->accessibleName();
    QTest::mouseClick(rows[2], Qt::LeftButton);
    Ui::settle();
    EXPECT_EQ(panel->field()->toPlainText(), sentence);
    EXPECT_TRUE(Ui::waitUntil([&] { return !examples->isVisible(); }));
    EXPECT_TRUE(stored<LocalTask>().isEmpty());
}

// The list rises from the panel's bottom edge as it fades in, and sinks and
// fades out again; what it ends as is the whole list, or none of it.
TEST_F(QuickEntryPanelTest, TheExamplesRiseAndFadeInAndSinkAway)
{
    auto* examples = panel->findChild<ExamplesPanel*>();
    ASSERT_TRUE(examples);
    auto* motion = panel->findChild<QVariantAnimation*>(QStringLiteral("examplesMotion"));
    ASSERT_TRUE(motion);
    QWidget* holder = examples->parentWidget();
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(holder->graphicsEffect());
    ASSERT_TRUE(fade);
    const auto resting = [&] { return motion->state() == QAbstractAnimation::Stopped; };

    click(QStringLiteral("showExamples"));
    // It starts below the edge, unseen, and on its way.
    EXPECT_TRUE(examples->isVisible());
    EXPECT_EQ(holder->sizeHint().height(), 0);
    EXPECT_TRUE(fade->isEnabled());
    EXPECT_EQ(fade->opacity(), 0.0);
    EXPECT_EQ(motion->state(), QAbstractAnimation::Running);
    ASSERT_TRUE(Ui::waitUntil(resting));
    Ui::settle();
    EXPECT_TRUE(examples->isVisible());
    EXPECT_EQ(holder->height(), std::min(examples->sizeHint().height(), examples->maximumHeight()));
    EXPECT_EQ(examples->geometry().top(), 0);
    EXPECT_FALSE(fade->isEnabled());

    click(QStringLiteral("showExamples"));
    // Still there while it sinks.
    EXPECT_TRUE(examples->isVisible());
    EXPECT_TRUE(fade->isEnabled());
    EXPECT_EQ(motion->state(), QAbstractAnimation::Running);
    ASSERT_TRUE(Ui::waitUntil(resting));
    EXPECT_FALSE(examples->isVisible());
    EXPECT_EQ(holder->sizeHint().height(), 0);
}

} // namespace
