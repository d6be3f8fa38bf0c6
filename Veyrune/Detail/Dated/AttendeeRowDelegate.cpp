#include "AttendeeRowDelegate.h"

#include "Veyrune/Detail/Dated/State/AttendeeListModel.h"
#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>

#include <QAbstractItemView>

#include <algorithm>
#include <functional>

namespace {

using Part = AttendeeRowDelegate::Part;

constexpr int Padding = 12; // inside the card
constexpr int CardGap = 12; // between cards, across and down
constexpr int MinCardWidth = 280; // the grid's narrowest column
constexpr int LineGap = 4; // between the name and the lines under it
constexpr int BlockGap = 8; // between the name block, the note and the buttons
constexpr int ButtonGap = 8;
constexpr int ChipPadX = 8; // beside a button's or the badge's words
constexpr int ChipPadY = 4;
constexpr int SymbolGap = 4; // between a button's symbol and its words
constexpr int NoteLines = 2;
constexpr qreal CardRadius = 8;
constexpr double ChipOpacity = 0.20;

// The card is the section's translucent base over the page: a colour that
// reads on both reads on every mix of them.
QColor readable(const QString& colour, const QPalette& palette)
{
    return ReadableColor::text(SectionLook::named(colour), palette);
}

QFont captionFont(const QFont& font)
{
    return TextStyle::font(TextStyle::Size::Caption, font);
}

QFont badgeFont(const QFont& font)
{
    return TextStyle::font(TextStyle::Size::Caption2, QFont::Medium, font);
}

QFont nameFont(const QFont& font)
{
    return TextStyle::font(TextStyle::Size::Subheadline, QFont::Medium, font);
}

int symbolSide(const QFontMetrics& metrics)
{
    return metrics.capHeight() + 4;
}

struct Button
{
    Part part;
    QString reply;
    QRect rect;
    QString words; // none on the trash button
    QString symbol;
    QString colour;
};

// Where everything of one card goes inside its rect.
struct CardGeometry
{
    QRect card;
    QRect name;
    QRect badge;
    QList<std::pair<QRect, QString>> lines; // e-mail and phone
    QRect note;
    QList<Button> buttons;
    int height = 0; // of the whole item, the gap under it included
};

Part partOfReply(const QString& reply)
{
    if (reply == u"attending")
        return Part::accept;
    if (reply == u"declined")
        return Part::decline;
    return Part::reset;
}

QString symbolOfReply(const QString& reply)
{
    if (reply == u"attending")
        return QStringLiteral("checkmark.circle");
    if (reply == u"declined")
        return QStringLiteral("xmark.circle");
    return QStringLiteral("arrow.counterclockwise");
}

// The cards stand in as many columns of at least MinCardWidth as the list's width holds.
int columnsOf(int listWidth)
{
    return std::max(1, (listWidth + CardGap) / (MinCardWidth + CardGap));
}

// The list's width: its viewport's, which a card's own rect is a column of.
int listWidthOf(const QStyleOptionViewItem& option)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        view && view->viewport()->width() > 0)
        return view->viewport()->width();
    return option.rect.width();
}

// One column of the grid, its gap shared out so that the columns fill the
// width; the list wraps a row that reaches its last pixel, so they stop short of it.
int columnWidthOf(int listWidth)
{
    return std::max(0, listWidth - 1) / columnsOf(listWidth);
}

int cardWidthOf(int listWidth)
{
    const int columns = columnsOf(listWidth);
    return std::max(0, (listWidth - (columns - 1) * CardGap) / columns);
}

// `measure` measures the badge and the buttons' words; without it only the
// heights are worked out (all a card's size needs), and nothing is shaped but a note.
CardGeometry geometryOf(const QStyleOptionViewItem& option, const QModelIndex& index, int listWidth,
    const std::function<int(const QFont&, const QString&)>& measure = {})
{
    const auto advance
        = [&measure](const QFont& font, const QString& words) { return measure ? measure(font, words) : 0; };
    const QFontMetrics name(nameFont(option.font));
    const QFontMetrics caption(captionFont(option.font));
    const QFontMetrics badge(badgeFont(option.font));
    const int columns = columnsOf(listWidth);
    const int columnWidth = std::max(1, columnWidthOf(listWidth));
    const int column = std::clamp(option.rect.left() / columnWidth, 0, columns - 1);
    const int width = cardWidthOf(listWidth);
    // The columns' cards stand a gap apart, where the columns themselves share the width evenly.
    const int cardLeft = option.rect.left() + column * (width + CardGap - columnWidth);
    CardGeometry row;
    const QRect frame(cardLeft, option.rect.top(), width, 0);
    const int left = frame.left() + Padding;
    const int inner = std::max(0, width - 2 * Padding);
    int y = frame.top() + Padding;

    const QString badgeWords = index.data(AttendeeListModel::BadgeTextRole).toString();
    const int badgeWidth = measure ? advance(badgeFont(option.font), badgeWords) + 2 * ChipPadX : 0;
    const int badgeHeight = badge.height() + 2 * ChipPadY;
    row.badge = QRect(left + inner - badgeWidth, y, badgeWidth, badgeHeight);
    row.name = QRect(left, y, std::max(0, inner - badgeWidth - BlockGap), name.height());
    int block = y + name.height();
    for (const int role : { int(AttendeeListModel::EmailRole), int(AttendeeListModel::PhoneRole) }) {
        const QString line = index.data(role).toString();
        if (line.isEmpty())
            continue;
        block += LineGap;
        row.lines.append({ QRect(left, block, inner, caption.height()), line });
        block += caption.height();
    }
    // The name with its lines and the badge stand centred against each other.
    const int top = y;
    const int rowHeight = std::max(block - top, badgeHeight);
    const int blockShift = (rowHeight - (block - top)) / 2;
    row.name.translate(0, blockShift);
    for (auto& line : row.lines)
        line.first.translate(0, blockShift);
    row.badge.moveTop(top + (rowHeight - badgeHeight) / 2);
    y = top + rowHeight;
    if (const QString note = index.data(AttendeeListModel::NoteRole).toString(); !note.isEmpty()) {
        y += BlockGap;
        const QFontMetrics small(TextStyle::font(TextStyle::Size::Caption2, option.font));
        const QRect wrapped = small.boundingRect(QRect(left, y, inner, 100000), Qt::TextWordWrap, note);
        row.note = QRect(left, y, inner, std::min(wrapped.height(), NoteLines * small.lineSpacing()));
        y += row.note.height();
    }

    const int side = symbolSide(caption);
    const int buttonHeight = std::max(side, caption.height()) + 2 * ChipPadY;
    int x = left;
    for (const QString& reply : index.data(AttendeeListModel::RepliesRole).toStringList()) {
        const auto [words, colour] = AttendeeListModel::replyButton(reply);
        const int buttonWidth = side + SymbolGap + advance(captionFont(option.font), words) + 2 * ChipPadX;
        row.buttons.append({ partOfReply(reply), reply, QRect(x, 0, buttonWidth, buttonHeight), words,
            symbolOfReply(reply), colour });
        x += buttonWidth + ButtonGap;
    }
    if (index.data(AttendeeListModel::MayRemoveRole).toBool()) {
        const int buttonWidth = side + 2 * ChipPadY;
        row.buttons.append(
            { Part::remove, QString(), QRect(left + inner - buttonWidth, 0, buttonWidth, buttonHeight),
                QString(), QStringLiteral("trash"), QStringLiteral("red") });
    }
    if (!row.buttons.isEmpty()) {
        y += BlockGap;
        for (Button& button : row.buttons)
            button.rect.moveTop(y);
        y += buttonHeight;
    }
    y += Padding;
    row.card = QRect(frame.left(), frame.top(), width, y - frame.top());
    const int rows = index.model()->rowCount();
    const bool lastLine = index.row() / columns == (rows - 1) / columns;
    row.height = row.card.height() + (lastLine ? 0 : CardGap);
    return row;
}

// A badge's or button's patch of its colour, and the shade of the colour its words take on it.
ReadableColor::Tinted chipOf(const QString& colour, const QPalette& palette)
{
    return ReadableColor::tinted(SectionLook::named(colour), palette.color(QPalette::Window), ChipOpacity);
}

void paintChip(QPainter& painter, const QRect& rect, const QColor& fill)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const qreal radius = rect.height() / 2.0;
    painter.drawRoundedRect(QRectF(rect), radius, radius);
    painter.restore();
}

} // namespace

QString AttendeeRowDelegate::replyOf(Part part)
{
    switch (part) {
    case Part::accept:
        return QStringLiteral("attending");
    case Part::decline:
        return QStringLiteral("declined");
    case Part::reset:
        return QStringLiteral("pending");
    case Part::remove:
    case Part::none:
        break;
    }
    return {};
}

QSize AttendeeRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int listWidth = rowWidth(option);
    return { columnWidthOf(listWidth), geometryOf(option, index, listWidth).height };
}

int AttendeeRowDelegate::columns(int listWidth)
{
    return columnsOf(listWidth);
}

QList<PaintedRowDelegate::Part> AttendeeRowDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using Painted = PaintedRowDelegate::Part;
    const CardGeometry row = geometryOf(option, index, listWidthOf(option),
        [this](const QFont& font, const QString& words) { return wordWidth(font, words); });
    const QString name = index.data(Qt::DisplayRole).toString();
    QList<Painted> shown { Painted::text(row.name, name),
        Painted::text(row.badge, index.data(AttendeeListModel::BadgeTextRole).toString()) };
    for (const auto& [rect, line] : row.lines)
        shown << Painted::text(rect, line);
    if (row.note.isValid())
        shown << Painted::text(row.note, index.data(AttendeeListModel::NoteRole).toString());
    for (const Button& button : row.buttons)
        shown << Painted::button(int(button.part), button.rect,
            button.part == Part::remove ? QStringLiteral("Remove ") + name
                                        : button.words + QStringLiteral(" for ") + name);
    return shown;
}

QString AttendeeRowDelegate::rowDescription(const QModelIndex& index) const
{
    return index.data(AttendeeListModel::BadgeTextRole).toString();
}

QList<PaintedMark> AttendeeRowDelegate::marks(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CardGeometry row = geometryOf(option, index, listWidthOf(option),
        [this](const QFont& font, const QString& words) { return wordWidth(font, words); });
    QList<PaintedMark> shown;
    for (const Button& button : row.buttons)
        shown.append(button.words.isEmpty() ? PaintedMark::mark(button.rect, QStringLiteral("remove symbol"))
                                            : PaintedMark::text(button.rect, button.words));
    return shown;
}

void AttendeeRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CardGeometry row = geometryOf(option, index, listWidthOf(option),
        [this](const QFont& font, const QString& words) { return wordWidth(font, words); });
    painter->save();

    const bool current = option.state & QStyle::State_HasFocus && focusedPart(index) == NoPart;
    const QColor surface = SectionLook::textTinted(option.palette, 0.05);
    if (current) {
        CardFace { surface, Qt::transparent, CardRadius }.paint(*painter, row.card);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(VeyruneStyle::focusRing(option.palette), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(row.card).adjusted(1, 1, -1, -1), CardRadius, CardRadius);
        painter->setRenderHint(QPainter::Antialiasing, false);
    } else {
        // White at 5 % inside a white 10 % edge in the dark scheme; the light one takes black at the
        // same strengths, where white would not show.
        CardFace { surface, SectionLook::textTinted(option.palette, 0.10), CardRadius }.paint(
            *painter, row.card);
    }

    const QFont name = nameFont(option.font);
    painter->setFont(name);
    painter->setPen(option.palette.color(QPalette::WindowText));
    const QString shownName = index.data(Qt::DisplayRole).toString();
    painter->drawText(row.name, Qt::AlignLeft | Qt::AlignTop,
        QFontMetrics(name).elidedText(shownName, Qt::ElideRight, row.name.width()));
    const ReadableColor::Tinted badge
        = chipOf(index.data(AttendeeListModel::BadgeColourRole).toString(), option.palette);
    paintChip(*painter, row.badge, badge.fill);
    painter->setFont(badgeFont(option.font));
    painter->setPen(badge.text);
    painter->drawText(row.badge, Qt::AlignCenter, index.data(AttendeeListModel::BadgeTextRole).toString());

    const QFont caption = captionFont(option.font);
    const QFontMetrics captionMetrics(caption);
    painter->setFont(caption);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    for (const auto& [rect, line] : row.lines)
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop,
            captionMetrics.elidedText(line, Qt::ElideRight, rect.width()));
    if (row.note.isValid()) {
        painter->save();
        painter->setFont(TextStyle::font(TextStyle::Size::Caption2, option.font));
        painter->setClipRect(row.note);
        painter->drawText(row.note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            index.data(AttendeeListModel::NoteRole).toString());
        painter->restore();
    }

    painter->setFont(caption);
    const int side = symbolSide(captionMetrics);
    for (const Button& button : row.buttons) {
        const ReadableColor::Tinted chip = chipOf(button.colour, option.palette);
        const QColor ink = button.words.isEmpty() ? readable(button.colour, option.palette) : chip.text;
        if (!button.words.isEmpty())
            paintChip(*painter, button.rect, chip.fill);
        paintButtonState(*painter, option, index, int(button.part), button.rect);
        const int symbolLeft = button.words.isEmpty() ? button.rect.center().x() - side / 2 + 1
                                                      : button.rect.left() + ChipPadX;
        const QRect symbol(symbolLeft, button.rect.center().y() - side / 2 + 1, side, side);
        painter->drawPixmap(symbol,
            Symbols::pixmap(button.symbol, symbol.size(), ink, painter->device()->devicePixelRatioF()));
        if (button.words.isEmpty())
            continue;
        painter->setPen(ink);
        painter->drawText(button.rect.adjusted(ChipPadX + side + SymbolGap, 0, -ChipPadX, 0),
            Qt::AlignLeft | Qt::AlignVCenter, button.words);
    }
    painter->restore();
}
