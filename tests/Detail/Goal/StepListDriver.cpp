#include "StepListDriver.h"

#include "Support/WidgetDriver.h"
#include "Veyrune/Detail/Sections/StepListView.h"
#include "Veyrune/Detail/State/StepListModel.h"

#include <QStringList>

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

QString dueText(const QWidget& root, const QString& title)
{
    return row(root, title).data(StepListModel::DueTextRole).toString();
}

bool ticked(const QWidget& root, const QString& title)
{
    return row(root, title).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
}

} // namespace StepListDriver
