#include "Support/UiTest.h"

#include "Veyrune/Platform/Foundation/TextLimits.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>

// A field held to its column's limit, driven like a user: whatever way text
// goes in, the field never holds more, cut where a character the user sees
// ends, and the line under it says how much was left out.
namespace {

constexpr qsizetype Limit = 10;

const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");

void paste(QWidget* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

class TextCapTest : public UiTest
{
protected:
    TextCapTest()
    {
        auto* layout = new QVBoxLayout(&screen);
        line->setObjectName(QStringLiteral("line"));
        view->setObjectName(QStringLiteral("view"));
        layout->addWidget(line);
        layout->addWidget(&TextCap::hold(*line, Limit).note());
        layout->addWidget(view);
        layout->addWidget(&TextCap::hold(*view, Limit).note());
        screen.resize(320, 240);
        Ui::show(screen);
    }

    // The field's text, whichever kind it is.
    QString textOf(QWidget* field) const
    {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            return edit->text();
        return static_cast<QPlainTextEdit*>(field)->toPlainText();
    }
    void setText(QWidget* field, const QString& text)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->setText(text);
            edit->end(false);
            return;
        }
        auto* editor = static_cast<QPlainTextEdit*>(field);
        editor->setPlainText(text);
        editor->moveCursor(QTextCursor::End);
    }
    QLabel* noteOf(QWidget* field) const
    {
        return screen.findChild<QLabel*>(field->objectName() + "LimitNote");
    }

    QWidget screen;
    UnstyledTextField* line = new UnstyledTextField(QStringLiteral("Title"), &screen);
    UnstyledTextView* view = new UnstyledTextView(QStringLiteral("Notes"), &screen);
};

TEST_F(TextCapTest, WhatGoesInIsCutToTheLimitAndTheLineSaysHowMuchWasLeftOut)
{
    struct Case
    {
        const char* name;
        QString before;
        // Where the caret stands, from the start; -1 at the end.
        int caret;
        std::function<void(QWidget*)> insert;
        QString after;
        // What the line under the field says; empty when it stays hidden.
        QString said;
    };
    const QList<Case> cases {
        { "a paste into an empty field", QString(), -1,
            [](QWidget* f) { paste(f, QStringLiteral("abcdefghijkl")); }, QStringLiteral("abcdefghij"),
            TextCap::noteText(2, Limit) },
        { "a paste that fits", QStringLiteral("abc"), -1,
            [](QWidget* f) { paste(f, QStringLiteral("defg")); }, QStringLiteral("abcdefg"), QString() },
        { "a paste in the middle keeps the text around it", QStringLiteral("abcdefgh"), 4,
            [](QWidget* f) { paste(f, QStringLiteral("XYZ")); }, QStringLiteral("abcdXYefgh"),
            TextCap::noteText(1, Limit) },
        { "a paste ending in a flag leaves the flag out whole", QStringLiteral("abcdefgh"), -1,
            [](QWidget* f) { paste(f, u'i' + flag); }, QStringLiteral("abcdefghi"),
            TextCap::noteText(1, Limit) },
        { "a key at the limit writes nothing", QStringLiteral("abcdefghij"), -1,
            [](QWidget* f) { QTest::keyClick(f, Qt::Key_K); }, QStringLiteral("abcdefghij"),
            TextCap::noteText(1, Limit) },
        { "a key below it writes its character", QStringLiteral("abcdefghi"), -1,
            [](QWidget* f) { QTest::keyClick(f, Qt::Key_J); }, QStringLiteral("abcdefghij"), QString() },
        { "an input method's text", QStringLiteral("abcdefgh"), -1,
            [](QWidget* f) {
                QInputMethodEvent composed;
                composed.setCommitString(QStringLiteral("xyz"));
                QCoreApplication::sendEvent(f, &composed);
            },
            QStringLiteral("abcdefghxy"), TextCap::noteText(1, Limit) },
    };
    for (QWidget* field : { static_cast<QWidget*>(line), static_cast<QWidget*>(view) }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(field->objectName().toStdString() + ": " + c.name);
            setText(field, c.before);
            if (c.caret >= 0) {
                if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                    edit->setCursorPosition(c.caret);
                } else {
                    auto* editor = static_cast<QPlainTextEdit*>(field);
                    QTextCursor cursor = editor->textCursor();
                    cursor.setPosition(c.caret);
                    editor->setTextCursor(cursor);
                }
            }
            field->setFocus();
            c.insert(field);
            EXPECT_EQ(textOf(field), c.after);
            QLabel* note = noteOf(field);
            ASSERT_TRUE(note);
            EXPECT_EQ(note->isVisible(), !c.said.isEmpty());
            if (!c.said.isEmpty()) {
                EXPECT_EQ(note->text(), c.said);
            }
        }
    }
}

TEST_F(TextCapTest, TheLineGoesWithTheNextEditThatLeavesNothingOut)
{
    for (QWidget* field : { static_cast<QWidget*>(line), static_cast<QWidget*>(view) }) {
        SCOPED_TRACE(field->objectName().toStdString());
        setText(field, QString());
        paste(field, QString(Limit + 5, u'x'));
        QLabel* note = noteOf(field);
        ASSERT_TRUE(note && note->isVisible());
        EXPECT_EQ(note->text(), QStringLiteral("5 characters were left out: this field holds at most 10."));
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_FALSE(note->isVisible());
        EXPECT_EQ(textOf(field), QString(Limit - 1, u'x'));
    }
}

// A field's own length limit (32,767 UTF-16 units) never cuts first: a long
// description pasted into a one-line field keeps all it may.
TEST_F(TextCapTest, ALongTextIsCutAtItsColumnsLimitAlone)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* field = new QLineEdit(&page);
    field->setObjectName(QStringLiteral("long"));
    layout->addWidget(field);
    layout->addWidget(&TextCap::hold(*field, QLatin1StringView("description")).note());
    Ui::show(page);
    QGuiApplication::clipboard()->setText(QString(TextLimits::text + 1, u'd'));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text().size(), TextLimits::text);
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("longLimitNote"))->isVisible());
}

} // namespace
