#include "StepRowDelegate.h"

#include "Veyrune/Theme/DetailIcons.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"

#include "Veyrune/Detail/State/StepListModel.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TickBox.h"

#include <QPainter>

namespace {

constexpr int RowPadding = 2; // above and below the row's content
constexpr int RowGap = 1; // between rows
constexpr int ButtonSide = 24;
constexpr int IconSide = 16;
constexpr int Spacing = 8;
constexpr int TextGap = 10; // from the tick box to the title

QFont captionFont(const QFont& font)
{
    return TextStyle::font(TextStyle::Size::Footnote, font);
}

// Where everything of one row goes inside its rect.
struct RowGeometry
{
    QRectF box;
    QRect tick; // the box and the title: a click there ticks
    QRect title;
    QRect byline; // under the title, when the row has one
    QRect due;
    QRect dueDate;
    QRect remove;
};

int bylineHeight(const QStyleOptionViewItem& option)
{
    return QFontMetrics(captionFont(option.font)).height();
}

RowGeometry geometryOf(const QStyleOptionViewItem& option, const QString& dueText, bool hasByline)
{
    const QRect inner = option.rect.adjusted(0, RowPadding, 0, -(RowPadding + RowGap));
    const int middle = inner.top() + inner.height() / 2;
    RowGeometry row;
    row.remove = QRect(inner.right() + 1 - ButtonSide, middle - ButtonSide / 2, ButtonSide, ButtonSide);
    row.dueDate = row.remove.translated(-(ButtonSide + Spacing), 0);
    const int dueWidth
        = dueText.isEmpty() ? 0 : QFontMetrics(captionFont(option.font)).horizontalAdvance(dueText);
    const int dueRight = row.dueDate.left() - Spacing;
    row.due = QRect(dueRight - dueWidth, inner.top(), dueWidth, inner.height());
    const int tickRight = (dueText.isEmpty() ? dueRight : row.due.left() - Spacing);
    row.tick = QRect(inner.left(), inner.top(), std::max(0, tickRight - inner.left()), inner.height());
    row.box = QRectF(inner.left() + 1.5, middle - TickBox::BoxSide / 2.0 + 0.5, TickBox::BoxSide - 1,
        TickBox::BoxSide - 1);
    const int titleLeft = inner.left() + TickBox::BoxSide + TextGap;
    row.title = QRect(titleLeft, inner.top(), std::max(0, tickRight - titleLeft), inner.height());
    if (hasByline) {
        // The title and its byline stand as one block in the row's middle.
        const int titleHeight = option.fontMetrics.height();
        const int top = middle - (titleHeight + bylineHeight(option)) / 2;
        row.title = QRect(titleLeft, top, row.title.width(), titleHeight);
        row.byline = QRect(titleLeft, top + titleHeight, row.title.width(), bylineHeight(option));
    }
    return row;
}

RowGeometry geometryOf(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    return geometryOf(option, index.data(StepListModel::DueTextRole).toString(),
        !index.data(StepListModel::BylineRole).toString().isEmpty());
}

QColor dueColor(const QStyleOptionViewItem& option, StepListModel::DueTone tone)
{
    switch (tone) {
    case StepListModel::DueTone::complete:
        return ReadableColor::text(SectionLook::named(QStringLiteral("green")), option.palette);
    case StepListModel::DueTone::overdue:
        return ReadableColor::text(SectionLook::named(QStringLiteral("red")), option.palette);
    case StepListModel::DueTone::plain:
        break;
    }
    return option.palette.color(QPalette::PlaceholderText);
}

bool editable(const QModelIndex& index)
{
    return index.data(StepListModel::EditableRole).toBool();
}

bool shownOnly(const QModelIndex& index)
{
    return index.data(StepListModel::ShownOnlyRole).toBool();
}

// Another user's step, only read here, says whether it is done by a symbol,
// not by a box that looks as if it could be ticked.
QString doneSymbol(bool ticked)
{
    return ticked ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square");
}

// The symbol inside a button's square.
QRect iconIn(const QRect& button)
{
    return QRect(button.center() - QPoint(IconSide / 2 - 1, IconSide / 2 - 1), QSize(IconSide, IconSide));
}

} // namespace

StepRowDelegate::StepRowDelegate(QObject* parent)
    : PaintedRowDelegate(parent)
{ }

QString StepRowDelegate::nameOf(Part part)
{
    switch (part) {
    case Part::dueDate:
        return QStringLiteral("Edit due date");
    case Part::remove:
        return QStringLiteral("Delete Step");
    case Part::tick:
    case Part::none:
        break;
    }
    return {};
}

QSize StepRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int byline = index.data(StepListModel::BylineRole).toString().isEmpty() ? 0 : bylineHeight(option);
    const int content = std::max(ButtonSide, option.fontMetrics.height() + byline + 4);
    return { std::max(option.rect.width(), 200), content + 2 * RowPadding + RowGap };
}

QList<PaintedRowDelegate::Part> StepRowDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString dueText = index.data(StepListModel::DueTextRole).toString();
    const RowGeometry row = geometryOf(option, index);
    const QString title = index.data(Qt::DisplayRole).toString();
    using Painted = PaintedRowDelegate::Part;
    // A deleted step is only read, and restored from its remove button by those who may.
    if (index.data(StepListModel::DeletedRole).toBool()) {
        const QString restore = QStringLiteral("Restore step");
        if (!editable(index))
            return { Painted::text(row.title, title) };
        return { Painted::text(row.title, title),
            Painted::button(int(Part::remove), row.remove, restore, restore) };
    }
    const QString dueDate = nameOf(Part::dueDate);
    const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    // One who may not change the list reads the tick and has no buttons.
    if (!editable(index)) {
        QList<Painted> shown { Painted::text(
            row.tick, title + (ticked ? QStringLiteral(", done") : QStringLiteral(", not done"))) };
        if (const QString byline = index.data(StepListModel::BylineRole).toString(); !byline.isEmpty())
            shown.append(Painted::text(row.byline, byline));
        return shown;
    }
    QList<Painted> shown { Painted::checkBox(int(Part::tick), row.tick, title, ticked),
        Painted::text(row.title, title) };
    if (const QString byline = index.data(StepListModel::BylineRole).toString(); !byline.isEmpty())
        shown.append(Painted::text(row.byline, byline));
    shown.append(Painted::button(int(Part::dueDate), row.dueDate,
        dueText.isEmpty() ? dueDate : dueDate + QStringLiteral(", ") + dueText, dueDate));
    shown.append(Painted::button(int(Part::remove), row.remove, nameOf(Part::remove), nameOf(Part::remove)));
    return shown;
}

QString StepRowDelegate::rowDescription(const QModelIndex& index) const
{
    const QString due = index.data(StepListModel::DueTextRole).toString();
    const QString byline = index.data(StepListModel::BylineRole).toString();
    return byline.isEmpty() ? due : due + QStringLiteral(", ") + byline;
}

int StepRowDelegate::rowAction(const QModelIndex& index) const
{
    return index.data(StepListModel::DeletedRole).toBool() || !editable(index) ? NoPart : int(Part::tick);
}

QList<PaintedMark> StepRowDelegate::marks(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString dueText = index.data(StepListModel::DueTextRole).toString();
    const RowGeometry row = geometryOf(option, index);
    const bool mayChange = editable(index);
    if (index.data(StepListModel::DeletedRole).toBool()) {
        if (!mayChange)
            return {};
        return { PaintedMark::mark(iconIn(row.remove), QStringLiteral("Restore step")) };
    }
    const QString box = shownOnly(index)
        ? doneSymbol(index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked)
        : QStringLiteral("tick box");
    QList<PaintedMark> shown { PaintedMark::mark(row.box.toAlignedRect(), box) };
    if (mayChange)
        shown << PaintedMark::mark(iconIn(row.dueDate), nameOf(Part::dueDate))
              << PaintedMark::mark(iconIn(row.remove), nameOf(Part::remove));
    if (!dueText.isEmpty())
        shown.append(PaintedMark::text(row.due, dueText));
    if (!row.byline.isEmpty())
        shown.append(PaintedMark::text(row.byline, index.data(StepListModel::BylineRole).toString()));
    return shown;
}

void StepRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString dueText = index.data(StepListModel::DueTextRole).toString();
    const RowGeometry row = geometryOf(option, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const bool deleted = index.data(StepListModel::DeletedRole).toBool();
    const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    const bool mayChange = editable(index);
    if (deleted) {
        // A deleted step is marked by a red trash where its box stood, shaded to stand out from the card.
        Symbols::paint(*painter, row.box.toAlignedRect(), QStringLiteral("trash.fill"),
            ReadableColor::mark(SectionLook::named(QStringLiteral("red")), option.palette));
    } else if (shownOnly(index)) {
        Symbols::paint(*painter, row.box.toAlignedRect(), doneSymbol(ticked), DetailIcons::secondaryInk());
    } else {
        // A tick this user may not change is drawn as a disabled box.
        QPalette boxPalette = option.palette;
        if (!mayChange)
            boxPalette.setCurrentColorGroup(QPalette::Disabled);
        TickBox::paintBox(
            *painter, row.box, boxPalette, ticked, mayChange && (option.state & QStyle::State_HasFocus));
    }

    // A deleted step is struck through in the placeholder colour until it is restored.
    QFont titleFont = option.font;
    titleFont.setStrikeOut(deleted);
    painter->setFont(titleFont);
    // A list only read here takes no input, yet its titles read as written, not greyed.
    const QPalette::ColorGroup titleGroup
        = shownOnly(index) ? QPalette::Active : option.palette.currentColorGroup();
    painter->setPen(
        option.palette.color(titleGroup, deleted ? QPalette::PlaceholderText : QPalette::WindowText));
    const QString title = index.data(Qt::DisplayRole).toString();
    painter->drawText(row.title, Qt::AlignLeft | Qt::AlignVCenter,
        option.fontMetrics.elidedText(title, Qt::ElideRight, row.title.width()));
    if (!row.byline.isEmpty()) {
        const QFont caption = captionFont(option.font);
        painter->setFont(caption);
        painter->setPen(deleted ? dueColor(option, StepListModel::DueTone::overdue)
                                : option.palette.color(QPalette::PlaceholderText));
        painter->drawText(row.byline, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(caption).elidedText(
                index.data(StepListModel::BylineRole).toString(), Qt::ElideRight, row.byline.width()));
    }

    if (!dueText.isEmpty()) {
        painter->setFont(captionFont(option.font));
        painter->setPen(
            dueColor(option, index.data(StepListModel::DueToneRole).value<StepListModel::DueTone>()));
        painter->drawText(row.due, Qt::AlignRight | Qt::AlignVCenter, dueText);
    }

    for (const auto& [part, rect, icon] :
        { std::tuple { Part::dueDate, row.dueDate, QStringLiteral("calendar.badge.plus") },
            std::tuple { Part::remove, row.remove, QStringLiteral("trash") } }) {
        if (!mayChange || (deleted && part == Part::dueDate))
            continue;
        paintButtonState(*painter, option, index, int(part), rect);
        const QRect iconRect = iconIn(rect);
        if (deleted) {
            // The remove button of a deleted step restores it.
            Symbols::paint(*painter, iconRect, QStringLiteral("arrow.uturn.backward.circle"),
                ReadableColor::mark(SectionLook::named(QStringLiteral("blue")), option.palette));
            continue;
        }
        // The due date's symbol in the primary ink (white in the dark scheme), the bin quieter.
        Symbols::paint(*painter, iconRect, icon,
            part == Part::dueDate ? option.palette.color(QPalette::WindowText) : DetailIcons::secondaryInk());
    }
    painter->restore();
}
