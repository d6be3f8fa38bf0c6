#include "Support/UiTest.h"
#include "Support/XDisplay.h"

#include "Veyrune/Theme/CappedTextView.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// A paste on a real X display from a program that hands its clipboard over
// once and quits straight after, as one closed right after a copy: every kind
// of capped field takes what it was handed, cut at its limit as any paste, and
// the program goes on.
namespace {

constexpr qsizetype Limit = 10;

class ClipboardPasteTest : public UiTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        if (!XDisplay::missing().isEmpty())
            GTEST_SKIP() << "The clipboard is another program's on an X display; "
                         << XDisplay::missing().toStdString();
        auto* layout = new QVBoxLayout(&screen);
        for (QWidget* field : fields()) {
            layout->addWidget(field);
            if (auto* edit = qobject_cast<QLineEdit*>(field))
                layout->addWidget(&TextCap::hold(*edit, Limit).note());
            else
                layout->addWidget(&TextCap::hold(*static_cast<CappedTextView*>(field), Limit).note());
        }
        screen.resize(320, 320);
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    QList<QWidget*> fields() const { return { line, plainLine, view, plainView }; }

    // Another program takes the clipboard with `text`; false when it could not.
    bool ownedElsewhere(QProcess& owner, const QString& text)
    {
        QSignalSpy taken(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        owner.start(QStringLiteral(VEYRUNE_CLIPBOARD_OWNER), { text });
        if (!owner.waitForStarted() || !QTest::qWaitFor([&] { return owner.canReadLine(); }, 10000)
            || owner.readLine().trimmed() != "ready")
            return false;
        return taken.wait(10000) || !taken.isEmpty();
    }

    static QString textOf(QWidget* field)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            return edit->text();
        return static_cast<QPlainTextEdit*>(field)->toPlainText();
    }

    QWidget screen;
    UnstyledTextField* line = new UnstyledTextField(QStringLiteral("Title"), &screen);
    QLineEdit* plainLine = new QLineEdit(&screen);
    UnstyledTextView* view = new UnstyledTextView(QStringLiteral("Notes"), &screen);
    CappedTextView* plainView = new CappedTextView(&screen);
};

// Each field in a program of its own (a test each): the first paste after a
// start, as the person's was.
TEST_P(ClipboardPasteTest, APasteFromAProgramThatQuitsAfterAnsweringGoesInCutAtTheLimit)
{
    QWidget* field = fields().at(GetParam());
    QProcess owner;
    ASSERT_TRUE(ownedElsewhere(owner, QStringLiteral("Call the bank")))
        << owner.readAllStandardError().toStdString();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(owner.waitForFinished(10000)) << "the clipboard's owner was never asked";
    Ui::settle();
    EXPECT_EQ(textOf(field), QStringLiteral("Call the b"));
}

std::string kindOf(const testing::TestParamInfo<int>& info)
{
    static const char* const kinds[] { "UnstyledTextField", "LineEdit", "UnstyledTextView",
        "CappedTextView" };
    return kinds[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfCappedField, ClipboardPasteTest, testing::Range(0, 4), kindOf);

} // namespace
