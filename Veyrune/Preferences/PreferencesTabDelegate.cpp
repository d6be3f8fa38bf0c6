#include "PreferencesTabDelegate.h"

#include "Veyrune/Theme/State/ReadableColor.h"

#include <QIcon>
#include <QPainter>

namespace {
constexpr int PlateRadius = 6;
constexpr int Padding = 8; // inside the plate, before the icon and after the title
constexpr int IconSpacing = 8;

QRect contentRect(const QRect& row)
{
    return PreferencesTabDelegate::plateRect(row).adjusted(Padding, 1, -Padding, -1);
}
} // namespace

QRect PreferencesTabDelegate::plateRect(const QRect& row)
{
    return row.adjusted(SideInset, 1, -SideInset, -1);
}

QRect PreferencesTabDelegate::symbolRect(const QRect& row, QSize symbol)
{
    const QRect content = contentRect(row);
    return { content.left(), content.center().y() - symbol.height() / 2 + 1, symbol.width(),
        symbol.height() };
}

QRect PreferencesTabDelegate::titleRect(const QRect& row, QSize symbol)
{
    QRect content = contentRect(row);
    content.setLeft(symbolRect(row, symbol).right() + 1 + IconSpacing);
    return content;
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
        // A desktop's accent is often too light for its own highlighted text: the plate deepens it.
        painter->setBrush(ReadableColor::against(
            option.palette.color(QPalette::Highlight), option.palette.color(QPalette::HighlightedText)));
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

    QRect content = contentRect(option.rect);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        icon.paint(painter, symbolRect(option.rect, option.decorationSize), Qt::AlignCenter,
            current ? QIcon::Selected : QIcon::Normal);
        content = titleRect(option.rect, option.decorationSize);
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
