#include "Support/UiTest.h"

#include "Veyrune/Theme/DialogPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class DialogPrompterTest : public UiTest
{
public:
    DialogPrompterTest()
    {
        screen.resize(400, 300);
        Ui::show(screen);
    }

    // Starts the question; the coroutine waits on the dialog while the test drives it.
    void ask(Prompter::Question question)
    {
        [](DialogPrompterTest* self, Prompter::Question asked) -> QCoro::Task<void> {
            self->answer = co_await self->prompter.choose(&self->screen, std::move(asked));
        }(this, std::move(question));
        Ui::settle();
    }

    QMessageBox* openBox() const { return screen.findChild<QMessageBox*>(); }

    QPushButton* button(const QString& text) const
    {
        for (QAbstractButton* candidate : openBox()->buttons()) {
            if (candidate->text() == text)
                return qobject_cast<QPushButton*>(candidate);
        }
        return nullptr;
    }

    static Prompter::Question unsavedChanges()
    {
        return { QStringLiteral("Unsaved Changes"), QStringLiteral("<b>Some changes</b> are not synced yet."),
            {},
            { { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject },
                { QStringLiteral("Sign Out Anyway"), Prompter::ButtonRole::Destructive } } };
    }

    QWidget screen;
    DialogPrompter prompter;
    std::optional<int> answer;
};

TEST_F(DialogPrompterTest, asksWindowModalWithPlainTextAndAnswersThePressedButton)
{
    ask(unsavedChanges());
    QMessageBox* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->textFormat(), Qt::PlainText) << "the question's text is never read as markup";
    EXPECT_EQ(box->accessibleName(), u"Unsaved Changes");
    EXPECT_FALSE(answer) << "the screen waits for the user";

    QTest::mouseClick(button(QStringLiteral("Sign Out Anyway")), Qt::LeftButton);
    Ui::settle();
    EXPECT_EQ(answer, 1);
}

TEST_F(DialogPrompterTest, escapeTakesTheRejectingButton)
{
    ask(unsavedChanges());
    ASSERT_NE(openBox(), nullptr);
    QTest::keyClick(openBox(), Qt::Key_Escape);
    Ui::settle();
    EXPECT_EQ(answer, 0);
}

TEST_F(DialogPrompterTest, returnNeverPressesTheDestructiveButton)
{
    ask(unsavedChanges());
    ASSERT_NE(openBox(), nullptr);
    EXPECT_FALSE(button(QStringLiteral("Sign Out Anyway"))->isDefault());
    EXPECT_TRUE(button(QStringLiteral("Cancel"))->isDefault());
    QTest::keyClick(openBox(), Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(answer, 0) << "Return takes the harmless answer";
}

TEST_F(DialogPrompterTest, aScreenClosedUnderTheQuestionGetsTheDismissal)
{
    auto* closing = new QWidget(&screen);
    [](DialogPrompterTest* self, QWidget* parent) -> QCoro::Task<void> {
        self->answer = co_await self->prompter.choose(parent, unsavedChanges());
    }(this, closing);
    Ui::settle();
    delete closing;
    Ui::settle();
    EXPECT_EQ(answer, 0);
}

TEST_F(DialogPrompterTest, confirmIsCancelOrTheConfirmingButton)
{
    std::optional<bool> confirmed;
    [](DialogPrompterTest* self, std::optional<bool>& result) -> QCoro::Task<void> {
        result = co_await self->prompter.confirm(&self->screen, QStringLiteral("Delete Goal"),
            QStringLiteral("Delete \"Run\"?"), QStringLiteral("Delete"), Prompter::ButtonRole::Destructive);
    }(this, confirmed);
    Ui::settle();
    QTest::mouseClick(button(QStringLiteral("Delete")), Qt::LeftButton);
    Ui::settle();
    EXPECT_EQ(confirmed, true);
}

// A question without an icon keeps no icon's room before its words: they
// start where the row of buttons under them does, with or without a detail.
TEST_F(DialogPrompterTest, theWordsStartWhereTheButtonsDo)
{
    for (const QString& detail : { QString(), QStringLiteral("Or wait.") }) {
        SCOPED_TRACE(detail.toStdString());
        const Prompter::Question question { QStringLiteral("No Tasks Fit"), QStringLiteral("No tasks fit."),
            detail,
            { { QStringLiteral("Move Next Task Anyway"), Prompter::ButtonRole::Accept },
                { QStringLiteral("Move Highest Priority"), Prompter::ButtonRole::Accept },
                { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject } } };
        QList<QAbstractButton*> buttons;
        std::unique_ptr<QMessageBox> box(DialogPrompter::questionBox(nullptr, question, &buttons));
        Ui::show(*box);
        int firstButton = box->width();
        for (QAbstractButton* button : buttons)
            firstButton = std::min(firstButton, button->mapTo(box.get(), QPoint()).x());
        for (const char* name : { "qt_msgbox_label", "qt_msgbox_informativelabel" })
            if (auto* words = box->findChild<QLabel*>(QLatin1String(name));
                words && !words->text().isEmpty()) {
                SCOPED_TRACE(name);
                EXPECT_NEAR(Ui::inkLeft(*words, *box), firstButton, 2);
            }
    }
}

} // namespace

namespace {

// The colour picker is a sheet of the program's, window modal over its screen
// and in the program's colours (the desktop's own picker wears its toolkit's),
// and answers the colour chosen.
TEST_F(DialogPrompterTest, theColourPickerIsTheProgramsOwnSheet)
{
    UiEnvironment::useColorScheme(ColorScheme::Dark);
    std::optional<QColor> picked;
    [](DialogPrompterTest* self, std::optional<QColor>* out) -> QCoro::Task<void> {
        *out = co_await self->prompter.pickColor(&self->screen, Qt::red, QStringLiteral("Goal Color"));
    }(this, &picked);
    Ui::settle();
    auto* sheet = screen.findChild<QColorDialog*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->testOption(QColorDialog::DontUseNativeDialog));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->accessibleName(), "Goal Color");
    EXPECT_EQ(sheet->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    sheet->setCurrentColor(Qt::blue);
    sheet->accept();
    ASSERT_TRUE(QTest::qWaitFor([&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, QColor(Qt::blue));
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

} // namespace
