#include "PreferencesTabDelegate.h"

#include <QIcon>
#include <QPainter>

namespace {
constexpr int PlateRadius = 6;
constexpr int Padding = 8; // inside the plate, before the icon and after the title
constexpr int IconSpacing = 8;
} // namespace

QRect PreferencesTabDelegate::plateRect(const QRect& row)
{
    return row.adjusted(SideInset, 1, -SideInset, -1);
}

void PreferencesTabDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF plate = QRectF(plateRect(option.rect)).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool current = option.state & QStyle::State_Selected;
    if (current) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(option.palette.color(QPalette::Highlight));
        painter->drawRoundedRect(plate, PlateRadius, PlateRadius);
    } else if (option.state & QStyle::State_MouseOver) {
        QColor hover = option.palette.color(QPalette::Text);
        hover.setAlphaF(0.07);
        painter->setPen(Qt::NoPen);
        painter->setBrush(hover);
        painter->drawRoundedRect(plate, PlateRadius, PlateRadius);
    }
    if (option.state & QStyle::State_HasFocus && !current) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(plate, PlateRadius, PlateRadius);
    }

    QRect content = plateRect(option.rect).adjusted(Padding, 0, -Padding, 0);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        const QSize size = option.decorationSize;
        const QRect place(
            content.left(), content.center().y() - size.height() / 2 + 1, size.width(), size.height());
        icon.paint(painter, place, Qt::AlignCenter, current ? QIcon::Selected : QIcon::Normal);
        content.setLeft(place.right() + 1 + IconSpacing);
    }
    painter->setFont(option.font);
    painter->setPen(option.palette.color(current ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
        option.fontMetrics.elidedText(
            index.data(Qt::DisplayRole).toString(), Qt::ElideRight, content.width()));
    painter->restore();
}

QSize PreferencesTabDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return { option.rect.width(), std::max(RowHeight, option.fontMetrics.height() + 12) };
}
