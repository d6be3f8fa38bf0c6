#include "Support/UiTest.h"

#include "Veyrune/Theme/PaintedListView.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

// The painted list measures a row once at a width, and again only when the
// row, its neighbours, the width or the font changed: its height must still
// be the sum of what every row measures now.
namespace {

constexpr int RowCount = 2'000;
constexpr int Gap = 4;

// Each row is as tall as its number says, with a gap below every row but the last.
class CountingDelegate : public PaintedRowDelegate
{
public:
    mutable int measured = 0;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measured;
        const bool last = index.row() == index.model()->rowCount() - 1;
        return { rowWidth(option), index.data(Qt::UserRole).toInt() + (last ? 0 : Gap) };
    }
    QList<Part> parts(const QStyleOptionViewItem&, const QModelIndex&) const override { return {}; }
};

class PaintedListViewTest : public UiTest
{
protected:
    void SetUp() override
    {
        for (int row = 0; row < RowCount; ++row)
            model.appendRow(item(10 + row % 7));
        list.setUniformItemSizes(false);
        list.setModel(&model);
    }

    static QStandardItem* item(int height)
    {
        auto* made = new QStandardItem(QString::number(height));
        made->setData(height, Qt::UserRole);
        return made;
    }

    int expectedHeight() const
    {
        int height = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            height += model.item(row)->data(Qt::UserRole).toInt() + (row == model.rowCount() - 1 ? 0 : Gap);
        return height;
    }

    // The rows' height at `width` and how many rows were measured for it.
    std::pair<int, int> measure(int width = 300)
    {
        delegate->measured = 0;
        const int height = list.heightForWidth(width);
        return { height, delegate->measured };
    }

    QStandardItemModel model;
    CountingDelegate* delegate = new CountingDelegate;
    PaintedListView list { delegate };
};

TEST_F(PaintedListViewTest, AChangeMeasuresOnlyTheRowsItTouches)
{
    ASSERT_EQ(measure(), std::make_pair(expectedHeight(), RowCount));
    EXPECT_EQ(measure(), std::make_pair(expectedHeight(), 0)) << "nothing changed";

    struct Change
    {
        const char* name;
        std::function<void()> make;
        int mostMeasured;
    };
    const Change changes[] = {
        { "a row grows", [this] { model.item(700)->setData(90, Qt::UserRole); }, 3 },
        { "a row is inserted", [this] { model.insertRow(1'200, item(33)); }, 3 },
        { "a row is removed", [this] { model.removeRow(5); }, 2 },
        // The former last row now has a gap below it.
        { "a row is appended", [this] { model.appendRow(item(21)); }, 2 },
        { "the last row is removed", [this] { model.removeRow(model.rowCount() - 1); }, 1 },
        { "the first row is removed", [this] { model.removeRow(0); }, 1 },
        { "a row is inserted at the top", [this] { model.insertRow(0, item(12)); }, 2 },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        const auto [height, measured] = measure();
        EXPECT_EQ(height, expectedHeight());
        EXPECT_LE(measured, change.mostMeasured);
        EXPECT_GE(measured, 1);
    }
}

TEST_F(PaintedListViewTest, AnotherWidthMeasuresEveryRowOnceAndKeepsTheFirst)
{
    measure(300);
    EXPECT_EQ(measure(280), std::make_pair(expectedHeight(), RowCount));
    EXPECT_EQ(measure(300).second, 0);
    EXPECT_EQ(measure(280).second, 0);

    model.item(10)->setData(50, Qt::UserRole);
    EXPECT_EQ(measure(300), std::make_pair(expectedHeight(), 3));
    EXPECT_EQ(measure(280), std::make_pair(expectedHeight(), 3));
}

TEST_F(PaintedListViewTest, ASortOrAResetMeasuresAfresh)
{
    measure();
    model.sort(0);
    EXPECT_EQ(measure(), std::make_pair(expectedHeight(), RowCount));
    model.clear();
    EXPECT_EQ(measure(), std::make_pair(0, 0));
}

} // namespace
