#include "StepListDriver.h"

#include "Support/WidgetDriver.h"
#include "Veyrune/Detail/Sections/StepListView.h"
#include "Veyrune/Detail/State/StepListModel.h"
#include "Veyrune/Theme/TickBox.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QStringList>

#include <memory>

#include <stdexcept>

namespace StepListDriver {

namespace {

StepListView* listOf(const QWidget& root)
{
    return Ui::find<StepListView>(root, QStringLiteral("stepList"));
}

} // namespace

QModelIndex row(const QWidget& root, const QString& title)
{
    const QAbstractItemModel* model = listOf(root)->model();
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex index = model->index(r, 0);
        const QString rowTitle = index.data(Qt::DisplayRole).toString();
        if (rowTitle == title)
            return index;
        shown << rowTitle;
    }
    throw std::runtime_error("no step \"" + title.toStdString()
        + "\"; the list shows: " + shown.join(QStringLiteral(", ")).toStdString());
}

void click(const QWidget& root, const QString& title, StepRowDelegate::Part part)
{
    StepListView* list = listOf(root);
    const QModelIndex index = row(root, title);
    list->scrollTo(index);
    Ui::click(*list->viewport(), list->partRect(index, part).center());
}

void drag(const QWidget& root, const QString& title, int toRow)
{
    StepListView* list = listOf(root);
    QAbstractItemModel* model = list->model();
    std::unique_ptr<QMimeData> data(model->mimeData({ row(root, title) }));
    const QRect last = list->visualRect(model->index(model->rowCount() - 1, 0));
    const QPoint at = toRow < model->rowCount()
        ? list->visualRect(model->index(toRow, 0)).topLeft() + QPoint(12, 2)
        : QPoint(12, last.bottom() - 2 + last.height() / 2);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    Ui::settle();
}

QStringList titles(const QWidget& root)
{
    const QAbstractItemModel* model = listOf(root)->model();
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r)
        shown << model->index(r, 0).data(Qt::DisplayRole).toString();
    return shown;
}

void clickTickBox(const QWidget& root, const QString& title)
{
    StepListView* list = listOf(root);
    const QModelIndex index = row(root, title);
    list->scrollTo(index);
    const QRect tick = list->partRect(index, StepRowDelegate::Part::tick);
    Ui::click(*list->viewport(), QPoint(tick.left() + TickBox::BoxSide / 2, tick.center().y()));
}

QString dueText(const QWidget& root, const QString& title)
{
    return row(root, title).data(StepListModel::DueTextRole).toString();
}

bool ticked(const QWidget& root, const QString& title)
{
    return row(root, title).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
}

} // namespace StepListDriver
