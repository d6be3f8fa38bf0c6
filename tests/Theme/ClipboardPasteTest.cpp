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

class ClipboardPasteTest : public UiTest, public testing::WithParamInterface<std::tuple<int, bool>>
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
        return !taken.isEmpty() || taken.wait(10000);
    }

    // From here on the owner answers one request for its text, then quits.
    static bool lastAnswerNext(QProcess& owner)
    {
        Ui::settle();
        owner.write("paste\n");
        return QTest::qWaitFor([&] { return owner.canReadLine(); }, 10000)
            && owner.readLine().trimmed() == "last";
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
// start, as the person's was; a text that fits, and one cut at the limit.
TEST_P(ClipboardPasteTest, APasteFromAProgramThatQuitsAfterAnsweringGoesIn)
{
    const auto [kind, overTheLimit] = GetParam();
    QWidget* field = fields().at(kind);
    const QString copied = overTheLimit ? QStringLiteral("Call the bank") : QStringLiteral("Bank");
    QProcess owner;
    ASSERT_TRUE(ownedElsewhere(owner, copied)) << owner.readAllStandardError().toStdString();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    ASSERT_TRUE(lastAnswerNext(owner));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(owner.waitForFinished(10000)) << "the clipboard's owner was never asked";
    Ui::settle();
    EXPECT_EQ(textOf(field), copied.left(Limit));
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, bool>>& info)
{
    static const char* const kinds[] { "UnstyledTextField", "LineEdit", "UnstyledTextView",
        "CappedTextView" };
    return std::string(kinds[std::get<0>(info.param)]) + (std::get<1>(info.param) ? "Cut" : "Whole");
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfCappedField, ClipboardPasteTest,
    testing::Combine(testing::Range(0, 4), testing::Bool()), caseName);

} // namespace
