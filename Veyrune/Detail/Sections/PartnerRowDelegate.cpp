#include "PartnerRowDelegate.h"

#include "PartnerListModel.h"

#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int Spacing = 8; // between the picture, the names and the buttons
constexpr int NameGap = 2; // between the name and the caption
constexpr int CaptionGap = 6; // between the role and the status
constexpr int RowGap = 8; // between rows
constexpr int ButtonPadding = 8; // beside the remove button's words

QFont captionFont(const QFont& font)
{
    return TextStyle::font(TextStyle::Size::Caption2, font);
}

const QString& nudgeWords()
{
    static const QString words = QStringLiteral("Nudge");
    return words;
}

} // namespace

struct PartnerRowDelegate::Geometry
{
    QRect picture;
    QRect name;
    QRect caption;
    QRect nudge;
    QRect remove; // null where the user may not remove
    int height = 0; // of the whole row, its gap included
};

PartnerRowDelegate::Geometry PartnerRowDelegate::geometryOf(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_nudgeSize.isValid() || option.font != m_nudgeFont) {
        m_nudgeFont = option.font;
        m_nudgeSize = pushButtonSize(option, nudgeWords());
    }
    const QFontMetrics caption(captionFont(option.font));
    const int textHeight = option.fontMetrics.height() + NameGap + caption.height();
    const int picture = int(PartnerListModel::PictureSize);
    const int inner = std::max({ picture, textHeight, m_nudgeSize.height() });
    const int width = rowWidth(option);
    const int top = option.rect.top();
    const int middle = top + inner / 2;
    Geometry row;
    row.picture = QRect(option.rect.left(), middle - picture / 2, picture, picture);
    int right = option.rect.left() + width;
    if (index.data(PartnerListModel::MayRemoveRole).toBool()) {
        const int removeWidth
            = wordWidth(option.font, index.data(PartnerListModel::RemoveLabelRole).toString())
            + 2 * ButtonPadding;
        row.remove = QRect(
            right - removeWidth, middle - m_nudgeSize.height() / 2, removeWidth, m_nudgeSize.height());
        right = row.remove.left() - Spacing;
    }
    row.nudge = QRect(QPoint(right - m_nudgeSize.width(), middle - m_nudgeSize.height() / 2), m_nudgeSize);
    const int textLeft = row.picture.right() + 1 + Spacing;
    const int textWidth = std::max(0, row.nudge.left() - Spacing - textLeft);
    const int textTop = middle - textHeight / 2;
    row.name = QRect(textLeft, textTop, textWidth, option.fontMetrics.height());
    row.caption = QRect(textLeft, row.name.bottom() + 1 + NameGap, textWidth, caption.height());
    const bool last = index.row() == index.model()->rowCount() - 1;
    row.height = inner + (last ? 0 : RowGap);
    return row;
}

QSize PartnerRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return { rowWidth(option), geometryOf(option, index).height };
}

QList<PaintedRowDelegate::Part> PartnerRowDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using Painted = PaintedRowDelegate::Part;
    const Geometry row = geometryOf(option, index);
    const QString name = index.data(Qt::DisplayRole).toString();
    QList<Painted> shown { Painted::text(row.name, name),
        Painted::text(row.caption, index.data(PartnerListModel::CaptionRole).toString()),
        Painted::button(int(Part::nudge), row.nudge, nudgeWords() + u' ' + name) };
    if (row.remove.isValid())
        shown << Painted::button(int(Part::remove), row.remove,
            index.data(PartnerListModel::RemoveLabelRole).toString() + u' ' + name);
    return shown;
}

QString PartnerRowDelegate::rowDescription(const QModelIndex& index) const
{
    return index.data(PartnerListModel::CaptionRole).toString();
}

QList<PaintedMark> PartnerRowDelegate::marks(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Geometry row = geometryOf(option, index);
    QList<PaintedMark> shown { PaintedMark::text(row.nudge, nudgeWords()) };
    if (index.data(PartnerListModel::PictureRole).value<QImage>().isNull())
        shown.append(PaintedMark::mark(row.picture, QStringLiteral("picture")));
    if (row.remove.isValid())
        shown.append(PaintedMark::text(row.remove, index.data(PartnerListModel::RemoveLabelRole).toString()));
    return shown;
}

void PartnerRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Geometry row = geometryOf(option, index);
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QImage picture = index.data(PartnerListModel::PictureRole).value<QImage>();
    if (picture.isNull())
        CachedProfilePictureView::paintFigure(
            *painter, QRectF(row.picture), option.palette.color(QPalette::PlaceholderText));
    else
        CachedProfilePictureView::paintRound(*painter, QRectF(row.picture), picture);
    painter->setRenderHint(QPainter::Antialiasing, false);

    const bool current = option.state & QStyle::State_HasFocus && focusedPart(index) == NoPart;
    if (current) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(option.rect.topLeft(), QSize(rowWidth(option), row.picture.height()))
                              .adjusted(0, 0, -1, -1));
    }

    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::WindowText));
    const QString name = index.data(Qt::DisplayRole).toString();
    painter->drawText(row.name, Qt::AlignLeft | Qt::AlignVCenter,
        option.fontMetrics.elidedText(name, Qt::ElideRight, row.name.width()));
    const QFont caption = captionFont(option.font);
    painter->setFont(caption);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    const QFontMetrics captionMetrics(caption);
    const QString role = captionMetrics.elidedText(
        index.data(PartnerListModel::RoleTitleRole).toString(), Qt::ElideRight, row.caption.width());
    painter->drawText(row.caption, Qt::AlignLeft | Qt::AlignVCenter, role);
    QRect status = row.caption;
    status.setLeft(row.caption.left() + captionMetrics.horizontalAdvance(role) + CaptionGap);
    if (status.width() > 0)
        painter->drawText(status, Qt::AlignLeft | Qt::AlignVCenter,
            captionMetrics.elidedText(
                index.data(PartnerListModel::StatusRole).toString(), Qt::ElideRight, status.width()));

    QStyleOptionButton nudge = pushButtonOption(option, nudgeWords());
    nudge.rect = row.nudge;
    if (m_nudgeText.isValid())
        nudge.palette.setColor(QPalette::ButtonText, m_nudgeText);
    // The button's bevel would hide a ring of its own size: the ring and the wash go round it.
    paintButtonState(*painter, option, index, int(Part::nudge), row.nudge.adjusted(-3, -3, 3, 3));
    styleOf(option)->drawControl(QStyle::CE_PushButton, &nudge, painter, option.widget);

    if (row.remove.isValid()) {
        paintButtonState(*painter, option, index, int(Part::remove), row.remove);
        painter->setFont(option.font);
        painter->setPen(ReadableColor::text(SectionLook::named(QStringLiteral("red")), option.palette));
        painter->drawText(
            row.remove, Qt::AlignCenter, index.data(PartnerListModel::RemoveLabelRole).toString());
    }
    painter->restore();
}
