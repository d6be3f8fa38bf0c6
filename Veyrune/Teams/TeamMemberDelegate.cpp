#include "TeamMemberDelegate.h"

#include "Veyrune/Teams/State/TeamMemberListModel.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QPainter>

using Members = TeamMemberListModel;

namespace {

// As the row's layouts placed them: the picture, 12 points, the two lines of
// words 2 points apart, 12 points, the remove button; 2 points above and below.
constexpr int Side = int(Members::PictureSide);
constexpr int RowPadding = 2;
constexpr int Spacing = 12;
constexpr int LineGap = 2;
constexpr int FactGap = 8;
constexpr int NameFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

QFont captionFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Caption, base);
}

// Pending and declined alike, in an orange that reads on either scheme.
QColor waitingOrange(const QPalette& palette)
{
    return ThemeColors::text(ThemeColors::Role::Warning, palette);
}

QString dot()
{
    return QStringLiteral("•");
}

// A caption's width as its label takes it: the words' laid-out box, not their advance.
int boxWidth(const QFontMetrics& metrics, const QString& words)
{
    return metrics.boundingRect(0, 0, 2000, 2000, Qt::AlignLeft | Qt::TextWordWrap, words).width();
}

// Two lines in a column at least as tall as the picture share what is left
// over as a box layout shares it: evenly, unless one needs more than its half.
std::pair<int, int> lineBoxes(int first, int second, int column)
{
    const int room = column - LineGap;
    if (first + second >= room)
        return { first, second };
    int top = room / 2;
    if (first > top)
        top = first;
    else if (second > room - top)
        top = room - second;
    return { top, room - top };
}

} // namespace

struct TeamMemberDelegate::Geometry
{
    QRect picture;
    QRect name;
    QRect role;
    QRect dot;
    QRect status;
    QRect remove;
    int height = 0;
};

TeamMemberDelegate::TeamMemberDelegate(const ThemeManager& theme, QObject* parent)
    : PaintedRowDelegate(parent)
    , m_theme(theme)
{ }

QStyleOptionToolButton TeamMemberDelegate::removeButton(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return toolButtonOption(option, index, int(Part::remove),
        Symbols::tinted(QStringLiteral("trash"), TextStyle::color(TextStyle::Color::Error, option.palette)),
        {}, option.font);
}

TeamMemberDelegate::Geometry TeamMemberDelegate::geometryOf(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = rowWidth(option);
    const int left = option.rect.left();
    const int top = option.rect.top() + RowPadding;
    const QFont caption = captionFont(option.font);
    const QFontMetrics small(caption);
    const QSize remove = removeButton(option, index).rect.size();
    const int textLeft = left + Side + Spacing;
    const int textWidth = width - Side - Spacing - Spacing - remove.width();
    const int nameHeight
        = option.fontMetrics
              .boundingRect(0, 0, textWidth, 2000, NameFlags, index.data(Qt::DisplayRole).toString())
              .height();
    const int column = std::max(Side, nameHeight + LineGap + small.height());
    const auto [nameBox, factsBox] = lineBoxes(nameHeight, small.height(), column);
    Geometry shape;
    shape.height = column + 2 * RowPadding;
    shape.picture = QRect(left, top + (column - Side) / 2, Side, Side);
    shape.name = QRect(textLeft, top, textWidth, nameBox);
    const int factsTop = top + nameBox + LineGap;
    const int roleWidth = boxWidth(small, index.data(Members::RoleNameRole).toString());
    shape.role = QRect(textLeft, factsTop, roleWidth, factsBox);
    shape.dot = QRect(shape.role.right() + 1 + FactGap, factsTop, boxWidth(small, dot()), factsBox);
    shape.status = QRect(shape.dot.right() + 1 + FactGap, factsTop,
        boxWidth(small, index.data(Members::StatusNameRole).toString()), factsBox);
    shape.remove = QRect(QPoint(left + width - remove.width(), top + (column - remove.height()) / 2), remove);
    return shape;
}

QSize TeamMemberDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem atTop = option;
    atTop.rect = QRect(0, 0, rowWidth(option), 0);
    const bool last = index.row() == index.model()->rowCount() - 1;
    return { atTop.rect.width(), geometryOf(atTop, index).height + (last ? 0 : Gap) };
}

QList<PaintedRowDelegate::Part> TeamMemberDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using Painted = PaintedRowDelegate::Part;
    const Geometry shape = geometryOf(option, index);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString remove = QStringLiteral("Remove ") + name;
    return { Painted::text(shape.name, name),
        Painted::text(shape.role, index.data(Members::RoleNameRole).toString()),
        Painted::text(shape.status, index.data(Members::StatusNameRole).toString()),
        Painted::button(int(Part::remove), shape.remove, remove, remove) };
}

QList<PaintedMark> TeamMemberDelegate::marks(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return { PaintedMark::text(geometryOf(option, index).dot, dot()) };
}

void TeamMemberDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Geometry shape = geometryOf(option, index);
    const QPalette& palette = option.palette;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QImage picture = index.data(Members::PictureRole).value<QImage>();
    if (picture.isNull()) {
        const QFont letters = TextStyle::font(TextStyle::Size::Caption, option.font);
        CachedProfilePictureView::paintInitials(*painter, shape.picture,
            index.data(Members::InitialsRole).toString(),
            VeyruneThemes::accentColor(m_theme.theme(), palette), letters, palette.color(QPalette::Window));
    } else {
        CachedProfilePictureView::paintRound(*painter, shape.picture, picture);
    }
    painter->setRenderHint(QPainter::Antialiasing, false);

    painter->setFont(option.font);
    painter->setPen(palette.color(QPalette::WindowText));
    painter->drawText(shape.name, NameFlags, index.data(Qt::DisplayRole).toString());
    painter->setFont(captionFont(option.font));
    painter->setPen(palette.color(QPalette::PlaceholderText));
    painter->drawText(
        shape.role, Qt::AlignLeft | Qt::AlignVCenter, index.data(Members::RoleNameRole).toString());
    painter->drawText(shape.dot, Qt::AlignLeft | Qt::AlignVCenter, dot());
    const QColor hue = index.data(Members::AcceptedRole).toBool()
        ? TextStyle::color(TextStyle::Color::Notice, palette)
        : waitingOrange(palette);
    painter->setPen(ReadableColor::against(hue, palette.color(QPalette::Window)));
    painter->drawText(
        shape.status, Qt::AlignLeft | Qt::AlignVCenter, index.data(Members::StatusNameRole).toString());

    QStyleOptionToolButton remove = removeButton(option, index);
    remove.rect = shape.remove;
    styleOf(option)->drawComplexControl(QStyle::CC_ToolButton, &remove, painter, option.widget);
    painter->restore();
}
