#include "UnreadNoteDelegate.h"

#include "Veyrune/MainWindow/Sidebar/State/UnreadNotesListModel.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QPainter>
#include <QTextLayout>

using Notes = UnreadNotesListModel;

namespace {

// The line between two rows: three pixels high, drawn in its middle, from
// the rows' inset to their right edge.
constexpr int LineHeight = 3;
constexpr int LineInset = 16;
constexpr int IconSide = 40;

bool isLast(const QModelIndex& index)
{
    return index.row() == index.model()->rowCount() - 1;
}

} // namespace

int UnreadNoteDelegate::rowHeight(const QFont& font)
{
    const int lines = QFontMetrics(TextStyle::font(TextStyle::Size::Headline, font)).height()
        + 2 * QFontMetrics(TextStyle::font(TextStyle::Size::Caption, font)).height()
        + QFontMetrics(TextStyle::font(TextStyle::Size::Caption2, font)).height() + 3 * 4;
    return std::max(IconSide, lines) + 24;
}

QRect UnreadNoteDelegate::rowRect(const QStyleOptionViewItem& option)
{
    return QRect(option.rect.left(), option.rect.top(), rowWidth(option), rowHeight(option.font));
}

QSize UnreadNoteDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return { rowWidth(option), rowHeight(option.font) + (isLast(index) ? 0 : LineHeight) };
}

QList<PaintedRowDelegate::Part> UnreadNoteDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return { PaintedRowDelegate::Part::button(
        int(Part::open), rowRect(option), tr("Open %1").arg(index.data(Notes::ItemTitleRole).toString())) };
}

QString UnreadNoteDelegate::rowDescription(const QModelIndex& index) const
{
    return index.data(Notes::PreviewRole).toString();
}

int UnreadNoteDelegate::rowAction(const QModelIndex&) const
{
    return int(Part::open);
}

// The row's words, for the contrast checks; the symbol on its disc only
// repeats what the words say.
QList<PaintedMark> UnreadNoteDelegate::marks(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect inner = rowRect(option).adjusted(16, 12, -16, -12);
    const int left = inner.left() + IconSide + 12;
    return { PaintedMark::text(QRect(left, inner.top(), inner.right() - left, inner.height()),
        index.data(Qt::DisplayRole).toString()) };
}

void UnreadNoteDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = rowRect(option);
    const QFont& font = option.font;
    const QColor text = option.palette.color(QPalette::Text);
    QColor secondary = text;
    secondary.setAlphaF(0.62f);
    QColor tertiary = text;
    tertiary.setAlphaF(0.35f);
    const QColor blue = ColorNames::colorFromName(QStringLiteral("blue"));
    const bool focused = option.state & QStyle::State_HasFocus;
    if (isHovered(index, int(Part::open)) || focused) {
        QColor hover = option.palette.color(QPalette::Highlight);
        hover.setAlphaF(0.12f);
        painter->fillRect(row, hover);
    }
    const QRect inner = row.adjusted(16, 12, -16, -12);

    QColor disc = blue;
    disc.setAlphaF(0.15f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(disc);
    const QRectF icon(inner.left(), inner.top(), IconSide, IconSide);
    painter->drawEllipse(icon);
    Symbols::paint(*painter, icon.adjusted(10, 10, -10, -10), QStringLiteral("note.text.badge.plus"), blue);

    // The row's parts hang from its top, the chevron with them.
    const int chevron = QFontMetrics(TextStyle::font(TextStyle::Size::Caption, font)).height();
    Symbols::paint(*painter, QRectF(inner.right() - chevron, inner.top(), chevron, chevron),
        QStringLiteral("chevron.right"), tertiary);

    const int left = inner.left() + IconSide + 12;
    const int width = inner.right() - chevron - 8 - left;
    int y = inner.top();

    // The kind, a dot and the item's title, 4 apart on one line.
    const QFont captionMedium = TextStyle::font(TextStyle::Size::Caption, QFont::Medium, font);
    const QFont caption = TextStyle::font(TextStyle::Size::Caption, font);
    const QFont subheadline = TextStyle::font(TextStyle::Size::Subheadline, QFont::DemiBold, font);
    const QString kind = index.data(Notes::KindRole).toString();
    const QString dot = QStringLiteral("•");
    const int kindWidth = QFontMetrics(captionMedium).horizontalAdvance(kind);
    const int dotWidth = QFontMetrics(caption).horizontalAdvance(dot);
    const int firstHeight = QFontMetrics(subheadline).height();
    painter->setPen(secondary);
    painter->setFont(captionMedium);
    painter->drawText(QRect(left, y, kindWidth, firstHeight), Qt::AlignLeft | Qt::AlignVCenter, kind);
    painter->setFont(caption);
    painter->drawText(
        QRect(left + kindWidth + 4, y, dotWidth, firstHeight), Qt::AlignLeft | Qt::AlignVCenter, dot);
    const int titleLeft = left + kindWidth + 4 + dotWidth + 4;
    const int titleWidth = std::max(0, left + width - titleLeft);
    painter->setFont(subheadline);
    painter->setPen(text);
    painter->drawText(QRect(titleLeft, y, titleWidth, firstHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(subheadline)
            .elidedText(index.data(Notes::ItemTitleRole).toString(), Qt::ElideRight, titleWidth));
    y += firstHeight + 4;

    // The preview, at most two lines.
    const QString preview = index.data(Notes::PreviewRole).toString();
    const QFontMetrics captionMetrics(caption);
    painter->setFont(caption);
    painter->setPen(secondary);
    QTextLayout layout(preview, caption);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    for (int n = 0; n < 2; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        QString piece = preview.mid(line.textStart(), n == 1 ? -1 : line.textLength());
        if (n == 1)
            piece = captionMetrics.elidedText(piece, Qt::ElideRight, width);
        painter->drawText(
            QRect(left, y, width, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, piece);
        y += captionMetrics.height();
    }
    layout.endLayout();
    y += 4;

    // The author • when.
    const QFont caption2 = TextStyle::font(TextStyle::Size::Caption2, font);
    const int small = QFontMetrics(caption2).height();
    Symbols::paint(*painter, QRectF(left, y, small, small), QStringLiteral("person.circle.fill"), secondary);
    painter->setFont(caption2);
    painter->drawText(QRect(left + small + 4, y, width - small - 4, small), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(caption2).elidedText(index.data(Notes::AuthorRole).toString() + QStringLiteral(" • ")
                + index.data(Notes::WhenRole).toString(),
            Qt::ElideRight, width - small - 4));

    if (!isLast(index)) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(option.palette.color(QPalette::Mid));
        const int lineY = row.bottom() + 1 + LineHeight / 2;
        painter->drawLine(row.left() + LineInset, lineY, row.right(), lineY);
    }
    painter->restore();
}
