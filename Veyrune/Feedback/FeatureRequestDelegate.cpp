#include "FeatureRequestDelegate.h"

#include "Veyrune/Feedback/State/FeatureRequestListModel.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>

using Cards = FeatureRequestListModel;

namespace {

// As the header's and the open part's layouts placed them.
constexpr int HeaderLeft = 10;
constexpr int HeaderRight = 12;
constexpr int HeaderTop = 8;
constexpr int HeaderSpacing = 12;
constexpr int DetailsSide = 16;
constexpr int DetailsTop = 4;
constexpr int DetailsBottom = 12;
constexpr int DetailsSpacing = 12;
constexpr int AdminSpacing = 8;
constexpr int CrownSide = 14;
constexpr int SymbolSide = 16;
constexpr int Radius = 12;
constexpr int DescriptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

QFont titleFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Body, QFont::Medium, base);
}

QFont captionFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Caption, QFont::DemiBold, base);
}

QString adminTitle()
{
    return QStringLiteral("Admin Controls");
}

QString voteWords(const QModelIndex& index)
{
    return QString::number(index.data(Cards::VoteCountRole).toLongLong());
}

QIcon voteIcon(const QModelIndex& index, const QPalette& palette)
{
    if (!index.data(Cards::VotedRole).toBool())
        return Symbols::icon(QStringLiteral("arrow.up.circle"), palette);
    const QColor purple = ReadableColor::against(named("purple"), palette.color(QPalette::Window), 3.0);
    return Symbols::tinted(QStringLiteral("arrow.up.circle.fill"), purple);
}

} // namespace

struct FeatureRequestDelegate::Geometry
{
    QRect card;
    QRect expand;
    QRect vote;
    // Only on an open card:
    QRect description;
    QRect badge;
    // Only with the administrator's controls:
    QRect crown;
    QRect adminTitle;
    QRect changeStatus;
    QRect remove;
};

QString FeatureRequestDelegate::changeStatusText()
{
    return QStringLiteral("Change &Status");
}

QString FeatureRequestDelegate::deleteText()
{
    return QStringLiteral("&Delete");
}

// The tool button a header part is drawn as, at `rect`, or when none at the size it asks for.
QStyleOptionToolButton FeatureRequestDelegate::toolButton(
    const QStyleOptionViewItem& option, const QModelIndex& index, Part part, const QRect& rect) const
{
    const bool title = part == Part::expand;
    const QIcon icon = title
        ? Symbols::icon(index.data(Cards::ExpandedRole).toBool() ? QStringLiteral("chevron.down")
                                                                 : QStringLiteral("chevron.right"),
            option.palette)
        : voteIcon(index, option.palette);
    QStyleOptionToolButton button = toolButtonOption(option, index, int(part), icon,
        title ? index.data(Qt::DisplayRole).toString() : voteWords(index),
        title ? titleFont(option.font) : option.font);
    if (part == Part::vote && index.data(Cards::VotingRole).toBool())
        button.state &= ~QStyle::State_Enabled;
    if (rect.isValid())
        button.rect = rect;
    return button;
}

// A push button of the administrator's, sized as the style sizes one.
QStyleOptionButton FeatureRequestDelegate::pushButton(
    const QStyleOptionViewItem& option, const QModelIndex& index, Part part, const QRect& rect) const
{
    const bool change = part == Part::changeStatus;
    QStyleOptionButton button = pushButtonOption(option, change ? changeStatusText() : deleteText());
    button.icon
        = Symbols::tinted(change ? QStringLiteral("arrow.triangle.2.circlepath") : QStringLiteral("trash"),
            named(change ? "blue" : "red"));
    button.iconSize = QSize(SymbolSide, SymbolSide);
    button.state |= buttonState(option, index, int(part));
    if (rect.isValid()) {
        button.rect = rect;
        return button;
    }
    const QSize words = option.fontMetrics.size(Qt::TextShowMnemonic, button.text);
    const QSize contents(SymbolSide + 4 + words.width(), std::max(SymbolSide, words.height()));
    button.rect = QRect(QPoint(), contents);
    button.rect.setSize(
        styleOf(option)->sizeFromContents(QStyle::CT_PushButton, &button, contents, option.widget));
    return button;
}

FeatureRequestDelegate::Geometry FeatureRequestDelegate::geometryOf(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = rowWidth(option);
    const int left = option.rect.left();
    const int top = option.rect.top();
    Geometry shape;
    const QSize vote = toolButton(option, index, Part::vote, {}).rect.size();
    const QSize title = toolButton(option, index, Part::expand, {}).rect.size();
    const int headerHeight = std::max(vote.height(), title.height());
    shape.vote
        = QRect(left + width - HeaderRight - vote.width(), top + HeaderTop, vote.width(), headerHeight);
    shape.expand = QRect(left + HeaderLeft, top + HeaderTop,
        shape.vote.left() - HeaderSpacing - left - HeaderLeft, headerHeight);
    int y = shape.expand.bottom() + 1 + HeaderTop;
    if (index.data(Cards::ExpandedRole).toBool()) {
        const int inner = width - 2 * DetailsSide;
        const int x = left + DetailsSide;
        y += DetailsTop;
        const int words = option.fontMetrics
                              .boundingRect(0, 0, inner, 2000, DescriptionFlags,
                                  index.data(Cards::DescriptionRole).toString())
                              .height();
        shape.description = QRect(x, y, inner, words);
        y = shape.description.bottom() + 1 + DetailsSpacing;
        const QFont badgeFont = TintedChip::fontOn(option.font);
        shape.badge = QRect(QPoint(x, y),
            TintedChip::sizeOf(QFontMetrics(badgeFont), index.data(Cards::StatusTextRole).toString()));
        y = shape.badge.bottom() + 1 + DetailsSpacing;
        if (index.data(Cards::AdminRole).toBool()) {
            const QFontMetrics caption(captionFont(option.font));
            const int headingHeight = std::max(CrownSide, caption.height());
            shape.crown = QRect(x, y, CrownSide, headingHeight);
            shape.adminTitle = QRect(x + CrownSide + AdminSpacing, y,
                wordWidth(captionFont(option.font), adminTitle()), headingHeight);
            y += headingHeight + AdminSpacing;
            const QSize change = pushButton(option, index, Part::changeStatus, {}).rect.size();
            const QSize remove = pushButton(option, index, Part::remove, {}).rect.size();
            const int buttons = std::max(change.height(), remove.height());
            shape.changeStatus = QRect(QPoint(x, y), QSize(change.width(), buttons));
            shape.remove = QRect(
                QPoint(shape.changeStatus.right() + 1 + AdminSpacing, y), QSize(remove.width(), buttons));
            y += buttons + DetailsSpacing;
        }
        y += DetailsBottom - DetailsSpacing;
    }
    shape.card = QRect(left, top, width, y - top);
    return shape;
}

QSize FeatureRequestDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem atTop = option;
    atTop.rect = QRect(0, 0, rowWidth(option), 0);
    const bool last = index.row() == index.model()->rowCount() - 1;
    return { atTop.rect.width(), geometryOf(atTop, index).card.height() + (last ? 0 : Gap) };
}

QList<PaintedRowDelegate::Part> FeatureRequestDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using Painted = PaintedRowDelegate::Part;
    const Geometry shape = geometryOf(option, index);
    const bool expanded = index.data(Cards::ExpandedRole).toBool();
    const qint64 votes = index.data(Cards::VoteCountRole).toLongLong();
    const QString title = index.data(Qt::DisplayRole).toString();
    QList<Painted> shown { Painted::button(int(Part::expand), shape.expand, title),
        Painted::button(int(Part::vote), shape.vote,
            index.data(Cards::VotedRole).toBool() ? QStringLiteral("Take back your vote, %1 votes").arg(votes)
                                                  : QStringLiteral("Vote, %1 votes").arg(votes)) };
    if (!expanded)
        return shown;
    if (const QString words = index.data(Cards::DescriptionRole).toString(); !words.isEmpty())
        shown << Painted::text(shape.description, words);
    shown << Painted::text(
        shape.badge, QStringLiteral("Status: ") + index.data(Cards::StatusTextRole).toString());
    if (shape.changeStatus.isValid()) {
        shown << Painted::text(shape.adminTitle, adminTitle())
              << Painted::button(int(Part::changeStatus), shape.changeStatus, QStringLiteral("Change Status"))
              << Painted::button(int(Part::remove), shape.remove, QStringLiteral("Delete"));
    }
    return shown;
}

QString FeatureRequestDelegate::rowDescription(const QModelIndex& index) const
{
    return index.data(Cards::ExpandedRole).toBool() ? QStringLiteral("Expanded")
                                                    : QStringLiteral("Collapsed");
}

int FeatureRequestDelegate::rowAction(const QModelIndex&) const
{
    return int(Part::expand);
}

void FeatureRequestDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Geometry shape = geometryOf(option, index);
    QStyle* style = styleOf(option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(shape.card).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    const QColor text = option.palette.color(QPalette::WindowText);
    QColor fill = text;
    fill.setAlphaF(0.04f);
    QColor edge = text;
    edge.setAlphaF(0.14f);
    painter->fillPath(card, fill);
    painter->setPen(QPen(edge, 1));
    painter->drawPath(card);
    painter->setRenderHint(QPainter::Antialiasing, false);

    for (const auto& [part, rect] :
        { std::pair { Part::expand, shape.expand }, std::pair { Part::vote, shape.vote } }) {
        const QStyleOptionToolButton button = toolButton(option, index, part, rect);
        painter->setFont(button.font);
        style->drawComplexControl(QStyle::CC_ToolButton, &button, painter, option.widget);
    }
    if (!index.data(Cards::ExpandedRole).toBool()) {
        painter->restore();
        return;
    }
    painter->setFont(option.font);
    painter->setPen(TextStyle::color(TextStyle::Color::Secondary, option.palette));
    painter->drawText(shape.description, DescriptionFlags, index.data(Cards::DescriptionRole).toString());
    TintedChip::paint(*painter, shape.badge, index.data(Cards::StatusTextRole).toString(),
        index.data(Cards::StatusColorRole).value<QColor>(), option.palette, TintedChip::fontOn(option.font));
    if (!shape.changeStatus.isValid()) {
        painter->restore();
        return;
    }
    const QRect crown(shape.crown.left(), shape.crown.center().y() - CrownSide / 2, CrownSide, CrownSide);
    Symbols::paint(
        *painter, crown, QStringLiteral("crown.fill"), ReadableColor::mark(named("yellow"), option.palette));
    painter->setFont(captionFont(option.font));
    painter->setPen(TextStyle::color(TextStyle::Color::Secondary, option.palette));
    painter->drawText(shape.adminTitle, Qt::AlignLeft | Qt::AlignVCenter, adminTitle());
    for (const auto& [part, rect] :
        { std::pair { Part::changeStatus, shape.changeStatus }, std::pair { Part::remove, shape.remove } }) {
        const QStyleOptionButton button = pushButton(option, index, part, rect);
        painter->setFont(option.font);
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
    painter->restore();
}
