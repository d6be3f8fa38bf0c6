#include "AttendeeRowDelegate.h"

#include "Veyrune/Detail/Dated/State/AttendeeListModel.h"
#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>

#include <functional>

namespace {

using Part = AttendeeRowDelegate::Part;

constexpr int Padding = 12; // inside the card
constexpr int CardGap = 12; // between cards
constexpr int LineGap = 4; // between the name and the lines under it
constexpr int BlockGap = 8; // between the name block, the note and the buttons
constexpr int ButtonGap = 8;
constexpr int ButtonPadding = 8; // beside a button's words
constexpr qreal CardRadius = 8;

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

struct Button
{
    Part part;
    QString reply;
    QRect rect;
    QString words;
    QString colour;
};

// Where everything of one row goes inside its rect.
struct CardGeometry
{
    QRect card;
    QRect name;
    QRect badge;
    QList<std::pair<QRect, QString>> lines; // address and phone
    QRect note;
    QList<Button> buttons;
    int height = 0; // of the whole row, its gap included
};

Part partOfReply(const QString& reply)
{
    if (reply == u"attending")
        return Part::accept;
    if (reply == u"declined")
        return Part::decline;
    return Part::reset;
}

// `measure` measures the badge and the buttons' words; without it only the
// heights are worked out (all a row's size needs), and nothing is shaped but a note.
CardGeometry geometryOf(const QStyleOptionViewItem& option, const QModelIndex& index, int width,
    const std::function<int(const QString&)>& measure = {})
{
    const auto advance = [&measure](const QString& words) { return measure ? measure(words) : 0; };
    const QFontMetrics text(option.font);
    const QFontMetrics caption(captionFont(option.font));
    CardGeometry row;
    const QRect frame(option.rect.left(), option.rect.top(), width, 0);
    const int left = frame.left() + Padding;
    const int inner = std::max(0, width - 2 * Padding);
    int y = frame.top() + Padding;

    const QString badge = index.data(AttendeeListModel::BadgeTextRole).toString();
    const int badgeWidth = advance(badge);
    row.badge = QRect(left + inner - badgeWidth, y, badgeWidth, text.height());
    row.name = QRect(left, y, std::max(0, inner - badgeWidth - BlockGap), text.height());
    y += text.height();
    for (const int role : { int(AttendeeListModel::EmailRole), int(AttendeeListModel::PhoneRole) }) {
        const QString line = index.data(role).toString();
        if (line.isEmpty())
            continue;
        y += LineGap;
        row.lines.append({ QRect(left, y, inner, caption.height()), line });
        y += caption.height();
    }
    if (const QString note = index.data(AttendeeListModel::NoteRole).toString(); !note.isEmpty()) {
        y += BlockGap;
        const QRect wrapped = caption.boundingRect(QRect(left, y, inner, 100000), Qt::TextWordWrap, note);
        row.note = QRect(left, y, inner, wrapped.height());
        y += wrapped.height();
    }

    const int buttonHeight = text.height() + 8;
    int x = left;
    for (const QString& reply : index.data(AttendeeListModel::RepliesRole).toStringList()) {
        const auto [words, colour] = AttendeeListModel::replyButton(reply);
        const int buttonWidth = advance(words) + 2 * ButtonPadding;
        row.buttons.append(
            { partOfReply(reply), reply, QRect(x, 0, buttonWidth, buttonHeight), words, colour });
        x += buttonWidth + ButtonGap;
    }
    if (index.data(AttendeeListModel::MayRemoveRole).toBool()) {
        const QString remove = QStringLiteral("Remove");
        const int buttonWidth = advance(remove) + 2 * ButtonPadding;
        row.buttons.append({ Part::remove, QString(),
            QRect(left + inner - buttonWidth, 0, buttonWidth, buttonHeight), remove, QStringLiteral("red") });
    }
    if (!row.buttons.isEmpty()) {
        y += BlockGap;
        for (Button& button : row.buttons)
            button.rect.moveTop(y);
        y += buttonHeight;
    }
    y += Padding;
    row.card = QRect(frame.left(), frame.top(), width, y - frame.top());
    const bool last = index.row() == index.model()->rowCount() - 1;
    row.height = row.card.height() + (last ? 0 : CardGap);
    return row;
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
    const int width = rowWidth(option);
    return { width, geometryOf(option, index, width).height };
}

QList<PaintedRowDelegate::Part> AttendeeRowDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using Painted = PaintedRowDelegate::Part;
    const CardGeometry row = geometryOf(
        option, index, rowWidth(option), [&](const QString& words) { return wordWidth(option.font, words); });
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
    const CardGeometry row = geometryOf(
        option, index, rowWidth(option), [&](const QString& words) { return wordWidth(option.font, words); });
    QList<PaintedMark> shown;
    for (const Button& button : row.buttons)
        shown.append(PaintedMark::text(button.rect, button.words));
    return shown;
}

void AttendeeRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CardGeometry row = geometryOf(option, index, option.rect.width(),
        [&](const QString& words) { return wordWidth(option.font, words); });
    painter->save();

    const bool current = option.state & QStyle::State_HasFocus && focusedPart(index) == NoPart;
    if (current) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(VeyruneStyle::focusRing(option.palette), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(row.card).adjusted(1, 1, -1, -1), CardRadius, CardRadius);
        painter->setRenderHint(QPainter::Antialiasing, false);
    } else {
        CardFace { Qt::transparent, SectionLook::textTinted(option.palette, 0.16), CardRadius }.paint(
            *painter, row.card);
    }

    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::WindowText));
    const QString name = index.data(Qt::DisplayRole).toString();
    painter->drawText(row.name, Qt::AlignLeft | Qt::AlignTop,
        option.fontMetrics.elidedText(name, Qt::ElideRight, row.name.width()));
    painter->setPen(readable(index.data(AttendeeListModel::BadgeColourRole).toString(), option.palette));
    painter->drawText(
        row.badge, Qt::AlignRight | Qt::AlignTop, index.data(AttendeeListModel::BadgeTextRole).toString());

    const QFont caption = captionFont(option.font);
    const QFontMetrics captionMetrics(caption);
    painter->setFont(caption);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    for (const auto& [rect, line] : row.lines)
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop,
            captionMetrics.elidedText(line, Qt::ElideRight, rect.width()));
    if (row.note.isValid())
        painter->drawText(row.note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            index.data(AttendeeListModel::NoteRole).toString());

    painter->setFont(option.font);
    for (const Button& button : row.buttons) {
        paintButtonState(*painter, option, index, int(button.part), button.rect);
        painter->setPen(readable(button.colour, option.palette));
        painter->drawText(button.rect, Qt::AlignCenter, button.words);
    }
    painter->restore();
}
