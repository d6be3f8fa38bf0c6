#include "Support/UiTest.h"

#include "Veyrune/Theme/ElidingLabel.h"
#include "Veyrune/Theme/LTRTextField.h"
#include "Veyrune/Theme/OptionalTextBinding.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

class TextInputsTest : public UiTest
{
protected:
    TextInputsTest()
    {
        auto* layout = new QVBoxLayout(&screen);
        field->setObjectName(QStringLiteral("field"));
        view->setObjectName(QStringLiteral("view"));
        layout->addWidget(field);
        layout->addWidget(view);
        layout->addWidget(other);
        screen.resize(300, 200);
    }

    QWidget screen;
    UnstyledTextField* field = new UnstyledTextField(QStringLiteral("Invitee email or name"), &screen);
    UnstyledTextView* view = new UnstyledTextView(QStringLiteral("Notes"), &screen);
    QLineEdit* other = new QLineEdit(&screen);
};

TEST_F(TextInputsTest, typingReachesTheBindingAndTheEchoLeavesTheCaret)
{
    Ui::show(screen);
    QSignalSpy bound(field, &UnstyledTextField::boundTextChanged);
    Ui::typeInto(screen, QStringLiteral("field"), QStringLiteral("anna"));
    ASSERT_EQ(bound.count(), 4) << "one change per key";
    EXPECT_EQ(bound.constLast().constFirst().toString(), u"anna");

    field->setCursorPosition(2);
    field->setBoundText(QStringLiteral("anna")); // the screen hands back what it got
    EXPECT_EQ(field->cursorPosition(), 2);

    field->setBoundText(QString());
    EXPECT_EQ(field->text(), QString()) << "the screen cleared it";
    EXPECT_EQ(field->placeholderText(), u"Invitee email or name");
}

TEST_F(TextInputsTest, aFieldMadeWithTextShowsItAndReportsFocus)
{
    field->setBoundText(QStringLiteral("ben@example.org"));
    Ui::show(screen);
    EXPECT_EQ(field->text(), u"ben@example.org");

    other->setFocus();
    Ui::settle();
    QSignalSpy focus(field, &UnstyledTextField::focusChanged);
    field->setFocus();
    other->setFocus();
    Ui::settle();
    ASSERT_EQ(focus.count(), 2);
    EXPECT_TRUE(focus.at(0).constFirst().toBool());
    EXPECT_FALSE(focus.at(1).constFirst().toBool());
}

TEST_F(TextInputsTest, theFieldHasNoChromeOfItsOwn)
{
    Ui::show(screen);
    const QColor behind = screen.palette().color(QPalette::Window);
    EXPECT_EQ(Ui::pixel(screen, field->geometry().topLeft() + QPoint(1, 1)), behind);
    EXPECT_EQ(Ui::pixel(screen, view->geometry().bottomRight() - QPoint(2, 2)), behind);
    field->setFocus();
    Ui::settle();
    EXPECT_EQ(Ui::pixel(screen, field->geometry().topLeft() + QPoint(1, 1)), behind)
        << "no focus ring either";
}

TEST_F(TextInputsTest, theTextViewKeepsTheSelectionThatStillFits)
{
    view->setBoundText(QStringLiteral("Pack the spare key."));
    Ui::show(screen);
    QTextCursor selection(view->document());
    selection.setPosition(5);
    selection.setPosition(8, QTextCursor::KeepAnchor);
    view->setTextCursor(selection);

    view->setBoundText(QStringLiteral("Pack the red key and the map."));
    EXPECT_EQ(view->textCursor().selectionStart(), 5);
    EXPECT_EQ(view->textCursor().selectionEnd(), 8);

    view->setBoundText(QStringLiteral("Pack"));
    EXPECT_LE(view->textCursor().position(), 4) << "never past the end of the new text";
}

TEST_F(TextInputsTest, theTextViewReportsTypingAndEveryClickAsFocus)
{
    Ui::show(screen);
    QSignalSpy bound(view, &UnstyledTextView::boundTextChanged);
    QSignalSpy focus(view, &UnstyledTextView::focusChanged);
    Ui::typeInto(screen, QStringLiteral("view"), QStringLiteral("ok"));
    EXPECT_EQ(bound.constLast().constFirst().toString(), u"ok");

    focus.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_GE(focus.count(), 1) << "a click while focused still reports the focus";
    EXPECT_TRUE(focus.constLast().constFirst().toBool());

    other->setFocus();
    Ui::settle();
    EXPECT_FALSE(focus.constLast().constFirst().toBool());
    view->setBoundText(QStringLiteral("from outside"));
    EXPECT_EQ(bound.count(), 2) << "a text from outside is not reported back";
}

TEST_F(TextInputsTest, theLeftToRightFieldStaysLeftUnderARightToLeftInterface)
{
    auto* email = new LTRTextField(QStringLiteral("Email"), LTRTextField::ContentType::Email, &screen);
    auto* plain = new LTRTextField(QStringLiteral("Title"), LTRTextField::ContentType::Plain, &screen);
    screen.layout()->addWidget(email);
    screen.layout()->addWidget(plain);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    Ui::show(screen);
    for (LTRTextField* input : { email, plain }) {
        EXPECT_EQ(input->layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(input->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    EXPECT_EQ(other->layoutDirection(), Qt::RightToLeft);
    QApplication::setLayoutDirection(Qt::LeftToRight);

    QSignalSpy bound(email, &UnstyledTextField::boundTextChanged);
    email->setFocus();
    QTest::keyClicks(email, QStringLiteral("a@b.c"));
    EXPECT_EQ(bound.constLast().constFirst().toString(), u"a@b.c");
    email->setBoundText(QStringLiteral("abc"));
    EXPECT_EQ(email->text(), u"abc");
}

TEST_F(TextInputsTest, anOptionalTextShowsItsDefaultAndAnEmptiedFieldStoresNone)
{
    std::optional<QString> stored;
    int writes = 0;
    bindOptionalText(
        *other, [&] { return stored; },
        [&](std::optional<QString> value) {
            stored = std::move(value);
            ++writes;
        },
        QStringLiteral("Untitled"));
    Ui::show(screen);
    EXPECT_EQ(other->text(), u"Untitled");
    EXPECT_EQ(writes, 0) << "left alone, it writes nothing";

    other->setFocus();
    other->selectAll();
    QTest::keyClick(other, Qt::Key_Backspace);
    EXPECT_EQ(stored, std::nullopt);
    EXPECT_EQ(other->text(), u"Untitled") << "emptied, it shows the default again";

    other->selectAll();
    QTest::keyClicks(other, QStringLiteral("  "));
    EXPECT_EQ(stored, QStringLiteral("  ")) << "spaces are stored as typed";
}

// A name's label given the room it asks for shows the whole name, at any size of its font (a width
// measured to the whole pixel is often a fraction short of the words); a pixel less cuts it with an
// ellipsis and puts the whole name on hover. A name longer than its most width asks for no more.
TEST_F(TextInputsTest, aNamesLabelShowsItWholeInTheRoomItAsksFor)
{
    for (const char* name : { "Career", "Health", "Travel", "Finance", "Renovations", "paperwork" }) {
        for (qreal points = 8; points <= 22; points += 0.5) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(points));
            ElidingLabel label(QString::fromLatin1(name), 400);
            QFont font = label.font();
            font.setPointSizeF(points);
            label.setFont(font);
            Ui::show(label);
            label.resize(label.sizeHint());
            EXPECT_EQ(label.text(), label.name());
            EXPECT_TRUE(label.toolTip().isEmpty());
            label.resize(label.sizeHint().width() - 1, label.height());
            EXPECT_TRUE(label.text().endsWith(u'…')) << label.text().toStdString();
            EXPECT_EQ(label.toolTip(), label.name());
            EXPECT_EQ(label.accessibleName(), label.name());
        }
    }
    ElidingLabel longer(QStringLiteral("Paperwork ").repeated(20), 120);
    EXPECT_EQ(longer.sizeHint().width(), 120);
    Ui::show(longer);
    longer.resize(longer.sizeHint());
    EXPECT_TRUE(longer.text().endsWith(u'…'));
}

} // namespace
