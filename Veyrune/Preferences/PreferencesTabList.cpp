#include "PreferencesTabList.h"

#include "PreferencesTabDelegate.h"

PreferencesTabList::PreferencesTabList(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new PreferencesTabDelegate(this));
}

QList<PaintedMark> PreferencesTabList::paintedMarks() const
{
    return ofRows(*this, [this](const QModelIndex& index) {
        const QRect row = visualRect(index);
        const QString title = index.data(Qt::DisplayRole).toString();
        return QList<PaintedMark> {
            PaintedMark::mark(
                PreferencesTabDelegate::symbolRect(row, iconSize()), title + QStringLiteral(" symbol")),
            PaintedMark::text(PreferencesTabDelegate::titleRect(row, iconSize()), title),
        };
    });
}
