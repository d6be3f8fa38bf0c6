#include "PaintedListDriver.h"

#include "Support/WidgetDriver.h"
#include "Veyrune/Theme/PaintedListView.h"

#include <stdexcept>

namespace PaintedListDriver {

namespace {

PaintedListView* listOf(const QWidget& root, const QString& list)
{
    return Ui::find<PaintedListView>(root, list);
}

} // namespace

QStringList rowNames(const QWidget& root, const QString& list)
{
    PaintedListView* view = listOf(root, list);
    QStringList names;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        names << view->rowDelegate().rowName(view->model()->index(r, 0));
    return names;
}

QModelIndex row(const QWidget& root, const QString& list, const QString& rowName)
{
    PaintedListView* view = listOf(root, list);
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QModelIndex index = view->model()->index(r, 0);
        if (view->rowDelegate().rowName(index) == rowName)
            return index;
    }
    throw std::runtime_error("no row \"" + rowName.toStdString() + "\" in " + list.toStdString()
        + "; it shows: " + rowNames(root, list).join(QStringLiteral(", ")).toStdString());
}

QStringList partNames(const QWidget& root, const QString& list, const QString& rowName)
{
    QStringList names;
    for (const PaintedRowDelegate::Part& part : listOf(root, list)->partsOf(row(root, list, rowName)))
        names << part.name;
    return names;
}

QString description(const QWidget& root, const QString& list, const QString& rowName)
{
    return listOf(root, list)->rowDelegate().rowDescription(row(root, list, rowName));
}

void click(const QWidget& root, const QString& list, const QString& rowName, const QString& partName)
{
    PaintedListView* view = listOf(root, list);
    for (const PaintedRowDelegate::Part& part : view->partsOf(row(root, list, rowName))) {
        if (part.name == partName) {
            Ui::click(*view->viewport(), part.rect.center());
            return;
        }
    }
    throw std::runtime_error("no part \"" + partName.toStdString() + "\" on " + rowName.toStdString()
        + "; it shows: " + partNames(root, list, rowName).join(QStringLiteral(", ")).toStdString());
}

} // namespace PaintedListDriver
