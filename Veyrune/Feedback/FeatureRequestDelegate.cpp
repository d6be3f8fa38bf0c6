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
// The title's tool button draws its chevron inside its own frame, a few
// points in from its left edge; the vote capsule has none.
constexpr int HeaderLeft = 12;
constexpr int HeaderRight = 16;
constexpr int HeaderTop = 14;
constexpr int HeaderSpacing = 12;
constexpr int DetailsSide = 16;
constexpr int DetailsTop = 8;
constexpr int DetailsBottom = 8;
constexpr int AdminBottom = 8;
constexpr int DetailsSpacing = 12;
constexpr int AdminSpacing = 8;
constexpr int CrownSide = 14;
constexpr int SymbolSide = 16;
constexpr int CapsulePadX = 12; // inside the vote capsule and the administrator's buttons
constexpr int CapsulePadY = 6;
constexpr int VoteSymbolGap = 6;
constexpr int ButtonSymbolGap = 4;
constexpr int ButtonRadius = 8;
constexpr double TintOpacity = 0.15;
constexpr int Radius = 12;
constexpr int DescriptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr TintedChip::Frame BadgeFrame { 10, 4, 12 };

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

QFont voteFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Subheadline, QFont::Medium, base);
}

QFont buttonFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Caption, base);
}

QFont descriptionFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Subheadline, base);
}

QString adminTitle()
{
    return QStringLiteral("Admin Controls");
}

QString voteWords(const QModelIndex& index)
{
    return QString::number(index.data(Cards::VoteCountRole).toLongLong());
}

// The vote capsule's fill and ink: purple once the user voted, quiet before.
ReadableColor::Tinted voteLook(const QModelIndex& index, const QPalette& palette)
{
    const QColor ground = palette.color(QPalette::Window);
    if (index.data(Cards::VotedRole).toBool())
        return ReadableColor::tinted(named("purple"), ground, TintOpacity);
    return { ReadableColor::blend(ground, palette.color(QPalette::WindowText), 0.06),
        TextStyle::color(TextStyle::Color::Secondary, palette) };
}

// A symbol and words on a tinted patch, as the vote and the administrator's buttons show them.
void paintCapsule(QPainter& painter, const QRect& rect, qreal radius, const ReadableColor::Tinted& look,
    const QString& symbol, int symbolGap, const QString& words, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fill);
    painter.drawRoundedRect(QRectF(rect), radius, radius);
    const QRect mark(
        rect.left() + CapsulePadX, rect.center().y() - SymbolSide / 2 + 1, SymbolSide, SymbolSide);
    Symbols::paint(painter, mark, symbol, look.text);
    painter.setFont(font);
    painter.setPen(look.text);
    painter.drawText(rect.adjusted(CapsulePadX + SymbolSide + symbolGap, 0, -CapsulePadX, 0),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, words);
    painter.restore();
}

QSize capsuleSize(const QFont& font, int symbolGap, const QString& words)
{
    const QFontMetrics metrics(font);
    const QSize text = metrics.size(Qt::TextShowMnemonic, words);
    return { CapsulePadX + SymbolSide + symbolGap + text.width() + CapsulePadX,
        std::max(SymbolSide, text.height()) + 2 * CapsulePadY };
}

// A line across the open card, inset from its sides.
QRect dividerAt(int left, int width, int y)
{
    return { left + DetailsSide, y, width - 2 * DetailsSide, 1 };
}

} // namespace

struct FeatureRequestDelegate::Geometry
{
    QRect card;
    QRect expand;
    QRect vote;
    // Only on an open card:
    QRect divider;
    QRect description;
    QRect badge;
    // Only with the administrator's controls:
    QRect adminDivider;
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

// The title's tool button, at `rect`, or when none at the size it asks for.
QStyleOptionToolButton FeatureRequestDelegate::titleButton(
    const QStyleOptionViewItem& option, const QModelIndex& index, const QRect& rect) const
{
    const QIcon chevron
        = Symbols::icon(index.data(Cards::ExpandedRole).toBool() ? QStringLiteral("chevron.down")
                                                                 : QStringLiteral("chevron.right"),
            option.palette);
    QStyleOptionToolButton button = toolButtonOption(option, index, int(Part::expand), chevron,
        index.data(Qt::DisplayRole).toString(), titleFont(option.font));
    if (rect.isValid())
        button.rect = rect;
    return button;
}

FeatureRequestDelegate::Geometry FeatureRequestDelegate::geometryOf(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = rowWidth(option);
    const int left = option.rect.left();
    const int top = option.rect.top();
    Geometry shape;
    const QSize vote = capsuleSize(voteFont(option.font), VoteSymbolGap, voteWords(index));
    const QSize title = titleButton(option, index, {}).rect.size();
    const int headerHeight = std::max(vote.height(), title.height());
    shape.vote = QRect(left + width - HeaderRight - vote.width(),
        top + HeaderTop + (headerHeight - vote.height()) / 2, vote.width(), vote.height());
    shape.expand = QRect(left + HeaderLeft, top + HeaderTop,
        shape.vote.left() - HeaderSpacing - left - HeaderLeft, headerHeight);
    int y = shape.expand.bottom() + 1 + HeaderTop;
    if (index.data(Cards::ExpandedRole).toBool()) {
        const int inner = width - 2 * DetailsSide;
        const int x = left + DetailsSide;
        y += DetailsTop;
        shape.divider = dividerAt(left, width, y);
        y += 1 + DetailsSpacing;
        const int words = QFontMetrics(descriptionFont(option.font))
                              .boundingRect(0, 0, inner, 2000, DescriptionFlags,
                                  index.data(Cards::DescriptionRole).toString())
                              .height();
        shape.description = QRect(x, y, inner, words);
        y = shape.description.bottom() + 1 + DetailsSpacing;
        const QFont badgeFont = TintedChip::fontOn(option.font);
        shape.badge = QRect(QPoint(x, y),
            TintedChip::sizeOf(
                QFontMetrics(badgeFont), index.data(Cards::StatusTextRole).toString(), BadgeFrame));
        y = shape.badge.bottom() + 1 + DetailsSpacing;
        if (index.data(Cards::AdminRole).toBool()) {
            shape.adminDivider = dividerAt(left, width, y);
            y += 1 + DetailsSpacing;
            const QFontMetrics caption(captionFont(option.font));
            const int headingHeight = std::max(CrownSide, caption.height());
            shape.crown = QRect(x, y, CrownSide, headingHeight);
            shape.adminTitle = QRect(x + CrownSide + AdminSpacing, y,
                wordWidth(captionFont(option.font), adminTitle()), headingHeight);
            y += headingHeight + AdminSpacing;
            const QFont words = buttonFont(option.font);
            const QSize change = capsuleSize(words, ButtonSymbolGap, changeStatusText());
            const QSize remove = capsuleSize(words, ButtonSymbolGap, deleteText());
            const int buttons = std::max(change.height(), remove.height());
            shape.changeStatus = QRect(QPoint(x, y), QSize(change.width(), buttons));
            shape.remove = QRect(
                QPoint(shape.changeStatus.right() + 1 + AdminSpacing, y), QSize(remove.width(), buttons));
            y += buttons + AdminBottom + DetailsSpacing;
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
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(shape.card).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    // A faint wash and hairline of the text colour: white on the dark scheme,
    // and the same marks in dark ink on the light one, where white would vanish.
    const QColor text = option.palette.color(QPalette::WindowText);
    QColor fill = text;
    fill.setAlphaF(0.03f);
    QColor edge = text;
    edge.setAlphaF(0.08f);
    painter->fillPath(card, fill);
    painter->setPen(QPen(edge, 1));
    painter->drawPath(card);
    painter->setRenderHint(QPainter::Antialiasing, false);

    const QStyleOptionToolButton title = titleButton(option, index, shape.expand);
    painter->setFont(title.font);
    styleOf(option)->drawComplexControl(QStyle::CC_ToolButton, &title, painter, option.widget);
    // A vote on its way is shown faded, and clicks on it do nothing until it is settled.
    painter->save();
    if (index.data(Cards::VotingRole).toBool())
        painter->setOpacity(0.5);
    paintCapsule(*painter, shape.vote, shape.vote.height() / 2.0, voteLook(index, option.palette),
        index.data(Cards::VotedRole).toBool() ? QStringLiteral("arrow.up.circle.fill")
                                              : QStringLiteral("arrow.up.circle"),
        VoteSymbolGap, voteWords(index), voteFont(option.font));
    paintButtonState(*painter, option, index, int(Part::vote), shape.vote);
    painter->restore();
    if (!index.data(Cards::ExpandedRole).toBool()) {
        painter->restore();
        return;
    }
    painter->fillRect(shape.divider, edge);
    painter->setFont(descriptionFont(option.font));
    painter->setPen(TextStyle::color(TextStyle::Color::Secondary, option.palette));
    painter->drawText(shape.description, DescriptionFlags, index.data(Cards::DescriptionRole).toString());
    TintedChip::paint(*painter, shape.badge, index.data(Cards::StatusTextRole).toString(),
        index.data(Cards::StatusColorRole).value<QColor>(), option.palette, TintedChip::fontOn(option.font),
        BadgeFrame);
    if (!shape.changeStatus.isValid()) {
        painter->restore();
        return;
    }
    painter->fillRect(shape.adminDivider, edge);
    const QRect crown(shape.crown.left(), shape.crown.center().y() - CrownSide / 2, CrownSide, CrownSide);
    Symbols::paint(
        *painter, crown, QStringLiteral("crown.fill"), ReadableColor::mark(named("yellow"), option.palette));
    painter->setFont(captionFont(option.font));
    painter->setPen(TextStyle::color(TextStyle::Color::Secondary, option.palette));
    painter->drawText(shape.adminTitle, Qt::AlignLeft | Qt::AlignVCenter, adminTitle());
    const QColor ground = option.palette.color(QPalette::Window);
    for (const auto& [part, rect] :
        { std::pair { Part::changeStatus, shape.changeStatus }, std::pair { Part::remove, shape.remove } }) {
        const bool change = part == Part::changeStatus;
        paintCapsule(*painter, rect, ButtonRadius,
            ReadableColor::tinted(named(change ? "blue" : "red"), ground, TintOpacity),
            change ? QStringLiteral("arrow.triangle.2.circlepath") : QStringLiteral("trash"), ButtonSymbolGap,
            change ? changeStatusText() : deleteText(), buttonFont(option.font));
        paintButtonState(*painter, option, index, int(part), rect);
    }
    painter->restore();
}
