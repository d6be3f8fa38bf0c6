#include "Support/UiTest.h"

#include "Veyrune/Theme/SegmentedChoice.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class SegmentedChoiceTest : public UiTest
{
protected:
    SegmentedChoiceTest()
    {
        for (const QString& label :
            { QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month") })
            row.addChoice(label, QStringLiteral("range") + label);
        Ui::show(row);
    }

    QList<int> chosenIndexes(const QSignalSpy& spy) const
    {
        QList<int> indexes;
        for (const QList<QVariant>& call : spy)
            indexes.append(call.at(0).toInt());
        return indexes;
    }

    SegmentedChoice row { QStringLiteral("Range") };
};

TEST_F(SegmentedChoiceTest, eachClickChoosesOnceAndOnlyTheClickedSegmentIsChecked)
{
    QSignalSpy chosen(&row, &SegmentedChoice::chosen);
    QTest::mouseClick(row.segment(2), Qt::LeftButton);
    EXPECT_EQ(chosenIndexes(chosen), QList<int> { 2 });
    EXPECT_EQ(row.current(), 2);
    EXPECT_FALSE(row.segment(0)->isChecked());
    EXPECT_TRUE(row.segment(2)->isChecked());

    QTest::mouseClick(row.segment(2), Qt::LeftButton);
    EXPECT_EQ(chosenIndexes(chosen), (QList<int> { 2, 2 }))
        << "a click on the chosen segment is a choice too";
    EXPECT_TRUE(row.segment(2)->isChecked()) << "a second click must not uncheck it";
    EXPECT_EQ(row.current(), 2);
}

TEST_F(SegmentedChoiceTest, theArrowsMoveTheChoiceAndStopAtTheEnds)
{
    QSignalSpy chosen(&row, &SegmentedChoice::chosen);
    row.segment(0)->setFocus();
    const QList<std::pair<Qt::Key, int>> keys {
        { Qt::Key_Right, 1 },
        { Qt::Key_Right, 2 },
        { Qt::Key_Right, 2 }, // the last stays chosen, nothing fires
        { Qt::Key_Left, 1 },
        { Qt::Key_Home, 0 },
        { Qt::Key_Up, 0 },
        { Qt::Key_End, 2 },
    };
    for (const auto& [key, expected] : keys) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(row.current(), expected) << QTest::toString(key);
        EXPECT_TRUE(row.segment(expected)->hasFocus()) << "the focus follows the choice";
    }
    EXPECT_EQ(chosenIndexes(chosen), (QList<int> { 1, 2, 1, 0, 2 }));
}

TEST_F(SegmentedChoiceTest, theRowIsOneTabStopAtTheChosenSegment)
{
    row.setCurrent(1);
    for (int i = 0; i < row.count(); ++i)
        EXPECT_EQ(bool(row.segment(i)->focusPolicy() & Qt::TabFocus), i == 1) << i;
    EXPECT_EQ(row.accessibleName(), u"Range");
    EXPECT_EQ(row.segment(1)->accessibleName(), u"Week");
}

TEST_F(SegmentedChoiceTest, settingTheChoiceFromTheModelFiresNothing)
{
    QSignalSpy chosen(&row, &SegmentedChoice::chosen);
    row.setCurrent(2);
    row.setCurrent(7);
    EXPECT_EQ(row.current(), 2) << "an index out of range is ignored";
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(SegmentedChoiceTest, theChosenSegmentsTextReadsInBothSchemes)
{
    row.setHue(QColor(QStringLiteral("#ffcc00"))); // yellow: unreadable as text unless shaded
    for (const QColor ground : { QColor(Qt::white), QColor(30, 30, 30) }) {
        QPalette palette = row.palette();
        palette.setColor(QPalette::Window, ground);
        row.setPalette(palette);
        const ReadableColor::Tinted chosen = ReadableColor::tinted(row.hue(), ground, 0.22);
        EXPECT_GE(ReadableColor::contrast(chosen.text, chosen.fill), 4.5) << ground.name().toStdString();
        row.segment(0)->clearFocus();
        const QImage picture = row.segment(0)->grab().toImage();
        EXPECT_EQ(picture.pixelColor(6, picture.height() / 2).rgb(), chosen.fill.rgb())
            << "the chosen segment is tinted";
    }
}

// A ring on the chosen segment after a click or a screen's first focus read as a
// second choice beside the tinted one; Tab and the arrows keep it.
TEST_F(SegmentedChoiceTest, onlyTheKeyboardLeavesAFocusRing)
{
    QWidget stage;
    auto* layout = new QHBoxLayout(&stage);
    auto* before = new QPushButton(QStringLiteral("Before"), &stage);
    auto* choice = new SegmentedChoice(QStringLiteral("Range"), &stage);
    for (const QString& label : { QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month") })
        choice->addChoice(label, label);
    layout->addWidget(before);
    layout->addWidget(choice);
    Ui::show(stage);
    const auto look = [choice](int index) { return choice->segment(index)->grab().toImage(); };
    before->setFocus();
    const QImage plain = look(0);

    choice->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(choice->segment(0)->hasFocus());
    EXPECT_FALSE(choice->showsFocusRing());
    EXPECT_EQ(look(0), plain) << "the screen's first focus paints no ring";

    QTest::keyClick(choice->segment(0), Qt::Key_Right);
    EXPECT_TRUE(choice->segment(1)->hasFocus());
    EXPECT_TRUE(choice->showsFocusRing()) << "the arrows are keyboard use";

    QTest::mouseClick(choice->segment(2), Qt::LeftButton);
    EXPECT_TRUE(choice->segment(2)->hasFocus());
    EXPECT_FALSE(choice->showsFocusRing()) << "a click takes the ring away";

    before->setFocus();
    const QImage unfocused = look(2);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(choice->segment(2)->hasFocus());
    EXPECT_TRUE(choice->showsFocusRing());
    EXPECT_NE(look(2), unfocused) << "Tab brings the ring";
}

} // namespace
