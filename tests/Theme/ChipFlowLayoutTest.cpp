#include "Support/UiTest.h"

#include "Veyrune/Theme/ChipFlowLayout.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct FlowCase
{
    const char* name;
    QList<QSize> chips;
    int width;
    int spacing;
    QList<QPoint> origins;
    QSize size;
};

class ChipFlowArrangement : public testing::TestWithParam<FlowCase>
{ };

TEST_P(ChipFlowArrangement, placesChipsInRows)
{
    const FlowCase& flow = GetParam();
    const auto arrangement = ChipFlowLayout::arrange(flow.chips, flow.width, flow.spacing);
    QList<QPoint> origins;
    for (const QRect& frame : arrangement.frames)
        origins.append(frame.topLeft());
    EXPECT_EQ(origins, flow.origins);
    EXPECT_EQ(arrangement.size, flow.size);
    for (qsizetype i = 0; i < arrangement.frames.size(); ++i)
        EXPECT_EQ(arrangement.frames[i].size(), flow.chips[i]) << "chips keep their own size";
}

const QSize chip40(40, 20);

INSTANTIATE_TEST_SUITE_P(Cases, ChipFlowArrangement,
    testing::Values(FlowCase { "none", {}, 100, 8, {}, QSize(0, 0) },
        FlowCase { "one", { QSize(30, 12) }, 100, 8, { QPoint(0, 0) }, QSize(30, 12) },
        FlowCase { "wrapsTheThird", { chip40, chip40, chip40 }, 100, 8,
            { QPoint(0, 0), QPoint(48, 0), QPoint(0, 28) }, QSize(88, 48) },
        FlowCase { "exactFitStays", { chip40, chip40, chip40 }, 88, 8,
            { QPoint(0, 0), QPoint(48, 0), QPoint(0, 28) }, QSize(88, 48) },
        FlowCase {
            "onePixelShortWraps", { chip40, chip40 }, 87, 8, { QPoint(0, 0), QPoint(0, 28) }, QSize(40, 48) },
        FlowCase { "tooWideSitsAlone", { QSize(30, 20), QSize(150, 20), QSize(30, 20) }, 100, 8,
            { QPoint(0, 0), QPoint(0, 28), QPoint(0, 56) }, QSize(150, 76) },
        FlowCase { "tallestChipSetsTheRow", { QSize(40, 20), QSize(40, 30), QSize(40, 20) }, 100, 8,
            { QPoint(0, 0), QPoint(48, 0), QPoint(0, 38) }, QSize(88, 58) },
        FlowCase { "narrowGivesAColumn", { QSize(30, 10), QSize(50, 10) }, 10, 4,
            { QPoint(0, 0), QPoint(0, 14) }, QSize(50, 24) }),
    [](const auto& info) { return std::string(info.param.name); });

class ChipFlowLayoutTest : public UiTest
{
protected:
    ChipFlowLayoutTest()
    {
        layout->setContentsMargins(0, 0, 0, 0);
        for (const char* text : { "Work", "Health and fitness", "Family", "Side project", "Reading" }) {
            auto* chip = new QLabel(QString::fromUtf8(text), &container);
            chip->setContentsMargins(10, 4, 10, 4);
            layout->addWidget(chip);
        }
    }

    QWidget container;
    ChipFlowLayout* layout = new ChipFlowLayout(6, &container);
};

TEST_F(ChipFlowLayoutTest, chipsWrapWithinTheWidthWithoutOverlap)
{
    container.resize(220, layout->heightForWidth(220));
    Ui::show(container);

    QList<QRect> frames;
    for (int i = 0; i < layout->count(); ++i)
        frames.append(layout->itemAt(i)->widget()->geometry());
    for (qsizetype i = 0; i < frames.size(); ++i) {
        EXPECT_LE(frames[i].right(), container.width() - 1) << "chip " << i << " passes the right edge";
        EXPECT_EQ(frames[i].size(), layout->itemAt(int(i))->sizeHint()) << "chip " << i << " is resized";
        for (qsizetype j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i].intersects(frames[j])) << "chips " << i << " and " << j << " overlap";
    }
    EXPECT_GT(frames.last().top(), frames.first().top()) << "five chips wrap in 220 pixels";
    EXPECT_EQ(frames.last().bottom() + 1, layout->heightForWidth(220)) << "the height is what the rows take";
}

TEST_F(ChipFlowLayoutTest, heightFollowsTheWidth)
{
    const int oneRow = layout->sizeHint().width();
    EXPECT_EQ(layout->heightForWidth(oneRow), layout->itemAt(0)->sizeHint().height());
    EXPECT_GT(layout->heightForWidth(oneRow - 1), layout->heightForWidth(oneRow));
    EXPECT_GT(layout->heightForWidth(120), layout->heightForWidth(240));
}

TEST_F(ChipFlowLayoutTest, hiddenChipsTakeNoPlace)
{
    const int before = layout->sizeHint().width();
    QWidget* second = layout->itemAt(1)->widget();
    second->hide();
    EXPECT_EQ(layout->sizeHint().width(), before - second->sizeHint().width() - layout->spacing());
}

// A chip wider than the width that may give way (a long name it can cut short) is narrowed to the
// width, and the layout asks only for its least width; one that may not keeps its least width.
TEST_F(ChipFlowLayoutTest, aChipWiderThanTheWidthGivesWayDownToItsLeastWidth)
{
    struct Room
    {
        const char* name;
        int least;
        int width;
    };
    for (const Room& room : { Room { "givesWay", 40, 150 }, Room { "keepsItsLeast", 180, 180 } }) {
        SCOPED_TRACE(room.name);
        QWidget box;
        auto* flow = new ChipFlowLayout(6, &box);
        flow->setContentsMargins(0, 0, 0, 0);
        auto* wide = new QLabel(QStringLiteral("wide"), &box);
        wide->setFixedHeight(20);
        wide->setMinimumWidth(room.least);
        wide->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        flow->addWidget(wide);
        // Its words ask for more than the room.
        wide->setText(QStringLiteral("w").repeated(200));
        EXPECT_EQ(flow->minimumSize().width(), room.least);
        box.resize(150, flow->heightForWidth(150));
        Ui::show(box);
        EXPECT_EQ(wide->width(), room.width);
    }
}

} // namespace
