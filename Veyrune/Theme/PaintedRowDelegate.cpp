#include "PaintedRowDelegate.h"

#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

PaintedRowDelegate::Part PaintedRowDelegate::Part::button(
    int id, const QRect& rect, const QString& name, const QString& toolTip)
{
    Part part;
    part.id = id;
    part.rect = rect;
    part.name = name;
    part.toolTip = toolTip;
    return part;
}

PaintedRowDelegate::Part PaintedRowDelegate::Part::checkBox(
    int id, const QRect& rect, const QString& name, bool checked)
{
    Part part = button(id, rect, name);
    part.role = QAccessible::CheckBox;
    part.checked = checked;
    return part;
}

PaintedRowDelegate::Part PaintedRowDelegate::Part::text(const QRect& rect, const QString& name)
{
    Part part = button(NoPart, rect, name);
    part.role = QAccessible::StaticText;
    return part;
}

QString PaintedRowDelegate::rowName(const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole).toString();
}

QString PaintedRowDelegate::rowDescription(const QModelIndex&) const
{
    return {};
}

int PaintedRowDelegate::rowAction(const QModelIndex&) const
{
    return NoPart;
}

QList<PaintedMark> PaintedRowDelegate::marks(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {};
}

int PaintedRowDelegate::partAt(
    const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at) const
{
    for (const Part& part : parts(option, index))
        if (part.actionable() && part.rect.contains(at))
            return part.id;
    return NoPart;
}

QRect PaintedRowDelegate::partRect(const QStyleOptionViewItem& option, const QModelIndex& index, int id) const
{
    for (const Part& part : parts(option, index))
        if (part.id == id)
            return part.rect;
    return {};
}

bool PaintedRowDelegate::setHovered(const QModelIndex& index, int part)
{
    const QModelIndex row = part == NoPart ? QModelIndex() : index;
    if (m_hoveredRow == row && m_hoveredPart == part)
        return false;
    m_hoveredRow = row;
    m_hoveredPart = part;
    return true;
}

bool PaintedRowDelegate::setFocused(const QModelIndex& index, int part)
{
    const QModelIndex row = part == NoPart ? QModelIndex() : index;
    if (m_focusedRow == row && m_focusedPart == part)
        return false;
    m_focusedRow = row;
    m_focusedPart = part;
    return true;
}

int PaintedRowDelegate::focusedPart(const QModelIndex& index) const
{
    return index.isValid() && m_focusedRow == index ? m_focusedPart : NoPart;
}

void PaintedRowDelegate::paintButtonState(QPainter& painter, const QStyleOptionViewItem& option,
    const QModelIndex& index, int part, const QRect& rect, qreal radius) const
{
    const bool hovered = isHovered(index, part);
    const bool focused = option.state & QStyle::State_HasFocus && focusedPart(index) == part;
    if (!hovered && !focused)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (hovered) {
        QColor wash = option.palette.color(QPalette::WindowText);
        wash.setAlphaF(0.10f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(shape, radius, radius);
    }
    if (focused) {
        painter.setPen(QPen(VeyruneStyle::focusRing(option.palette), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    painter.restore();
}

int PaintedRowDelegate::rowWidth(const QStyleOptionViewItem& option)
{
    if (option.rect.width() > 0)
        return option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return 0;
}

int PaintedRowDelegate::wordWidth(const QFont& font, const QString& words) const
{
    if (font != m_wordFont) {
        m_wordFont = font;
        m_wordWidths.clear();
    }
    auto known = m_wordWidths.constFind(words);
    if (known == m_wordWidths.cend())
        known = m_wordWidths.insert(words, QFontMetrics(font).horizontalAdvance(words));
    return *known;
}

QStyle* PaintedRowDelegate::styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

QStyleOptionButton PaintedRowDelegate::pushButtonOption(
    const QStyleOptionViewItem& option, const QString& text)
{
    QStyleOptionButton push;
    push.direction = option.direction;
    push.palette = option.palette;
    push.fontMetrics = option.fontMetrics;
    push.state = QStyle::State_Enabled | QStyle::State_Raised;
    push.features = QStyleOptionButton::None;
    push.text = text;
    return push;
}

QStyle::State PaintedRowDelegate::buttonState(
    const QStyleOptionViewItem& option, const QModelIndex& index, int part) const
{
    QStyle::State state = QStyle::State_Enabled | (option.state & QStyle::State_Active);
    if (isHovered(index, part))
        state |= QStyle::State_MouseOver;
    if (option.state & QStyle::State_HasFocus && focusedPart(index) == part)
        state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    return state;
}

// Sized as QToolButton sizes itself: the symbol, and the words beside it with a space's room on each side.
QStyleOptionToolButton PaintedRowDelegate::toolButtonOption(const QStyleOptionViewItem& option,
    const QModelIndex& index, int part, const QIcon& icon, const QString& text, const QFont& font) const
{
    QStyleOptionToolButton button;
    button.direction = option.direction;
    button.palette = option.palette;
    button.font = font;
    button.fontMetrics = QFontMetrics(font);
    button.state = buttonState(option, index, part) | QStyle::State_AutoRaise | QStyle::State_Raised;
    button.subControls = QStyle::SC_ToolButton;
    button.activeSubControls = QStyle::SC_None;
    button.toolButtonStyle = text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
    const int side = styleOf(option)->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, option.widget);
    button.iconSize = QSize(side, side);
    button.icon = icon;
    button.text = text;
    QSize contents = button.iconSize;
    if (!text.isEmpty()) {
        const QSize words = button.fontMetrics.size(Qt::TextShowMnemonic, text)
            + QSize(2 * button.fontMetrics.horizontalAdvance(u' '), 0);
        contents = QSize(side + 4 + words.width(), std::max(side, words.height()));
    }
    button.rect = QRect(QPoint(), contents);
    button.rect.setSize(
        styleOf(option)->sizeFromContents(QStyle::CT_ToolButton, &button, contents, option.widget));
    return button;
}

// Measured by advance, as the rows are many: a text layout per row would cost more than the rest of the list.
QSize PaintedRowDelegate::pushButtonSize(const QStyleOptionViewItem& option, const QString& text)
{
    QStyleOptionButton push = pushButtonOption(option, text);
    const QSize contents(option.fontMetrics.horizontalAdvance(text), option.fontMetrics.height());
    push.rect.setSize(contents);
    return styleOf(option)->sizeFromContents(QStyle::CT_PushButton, &push, contents, option.widget);
}

bool PaintedRowDelegate::editorEvent(
    QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    return false;
}

bool PaintedRowDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    for (const Part& part : parts(option, index)) {
        if (part.actionable() && !part.toolTip.isEmpty() && part.rect.contains(event->pos())) {
            QToolTip::showText(event->globalPos(), part.toolTip, view->viewport(), part.rect);
            return true;
        }
    }
    QToolTip::hideText();
    return false;
}
