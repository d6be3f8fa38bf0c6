#include "MemberCardDelegate.h"

#include "MemberListModel.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ActionText.h"
#include "Veyrune/Theme/State/KindSymbols.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

namespace {

constexpr int CardMargin = 4; // above and below a card
constexpr int CardGap = 8; // between cards
constexpr int HeaderSpacing = 8;
constexpr int NoFilesSpace = 12;
// The notes and files symbols are the caption's size: quieter than the toolbar's icons beside a title.
constexpr QSize ControlSymbol(12, 12);
constexpr int ChevronSide = 10; // at the header icon's start, before the kind's symbol
constexpr int ChevronFrame = 12; // the chevron stands centred in it
constexpr int FoldGap = 8; // between the chevron's frame and the kind's symbol
constexpr int SymbolLeft = ChevronFrame + FoldGap;
// Clear after the kind's symbol: with the two the tool button leaves after its icon, the title stands 8 from
// it.
constexpr int TitleRoom = 6;
constexpr QSize HeaderIconSize(SymbolLeft + 14 + TitleRoom, 14);
constexpr QPoint ChevronAt((ChevronFrame - ChevronSide) / 2, 2);
constexpr int DetailsIndent = 32;
constexpr int DetailsTop = 8;
constexpr int DetailsBottom = 4;
constexpr int BlockSpacing = 8; // between the property rows and the blocks of people and steps
constexpr int InBlockSpacing = 4; // between a block's caption and its lines, and between its lines
// At least: under a large font the column widens to its longest label rather than wrap it.
constexpr int LabelColumn = 100;
constexpr int GridSpacing = 8;
constexpr int CaptionTop = 4;
constexpr int MarkSide = 14; // a person's or a step's symbol, drawn 12 pixels in a 14 pixel box
constexpr int MarkSpacing = 6;
constexpr int StepLineSpacing = 2;

using Control = MemberCardDelegate::Control;

// The fold's chevron and the kind's symbol side by side, made once per look:
// a list of many cards draws one picture, not two symbols a card.
QIcon headerIcon(ItemKind kind, bool expanded, const QPalette& palette, qreal ratio)
{
    static QHash<QString, QIcon> made;
    const QColor text = palette.color(QPalette::ButtonText);
    const QString key
        = QStringLiteral("%1|%2|%3|%4").arg(int(kind)).arg(expanded).arg(text.rgba()).arg(ratio);
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    QPixmap picture(HeaderIconSize * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QColor chevron = text;
    chevron.setAlphaF(0.7f);
    // Smoothing pales the chevron's thin strokes, so its shade is held to
    // the words' bar to stand out at the marks' one.
    Symbols::paintFold(painter, QRectF(ChevronAt, QSizeF(ChevronSide, ChevronSide)), expanded,
        ReadableColor::text(chevron, palette));
    // The kind's symbol is in the words' ink: white on the dark scheme's page, and dark on the light
    // one, where white would not show.
    painter.drawPixmap(
        QPointF(SymbolLeft, 0), Symbols::pixmap(KindSymbols::of(kind), QSize(14, 14), text, ratio));
    painter.end();
    return *made.insert(key, QIcon(picture));
}

QIcon buttonIcon(const QString& symbol, const QPalette& palette)
{
    static QHash<QString, QIcon> made;
    const QString key = symbol + u'|' + QString::number(palette.color(QPalette::ButtonText).rgba());
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    return *made.insert(key, Symbols::icon(symbol, palette));
}

QString controlSymbol(Control control)
{
    return control == Control::notes ? QStringLiteral("note.text") : QStringLiteral("paperclip");
}

const QWidget* viewOf(const QStyleOptionViewItem& option)
{
    return option.widget;
}

QStyleOptionToolButton toolOption(const QStyleOptionViewItem& item, const QIcon& icon, const QSize& iconSize)
{
    QStyleOptionToolButton tool;
    tool.direction = item.direction;
    tool.palette = item.palette;
    tool.fontMetrics = item.fontMetrics;
    tool.font = item.font;
    tool.state = QStyle::State_Enabled | QStyle::State_AutoRaise | QStyle::State_Raised;
    tool.subControls = QStyle::SC_ToolButton;
    tool.activeSubControls = QStyle::SC_None;
    tool.features = QStyleOptionToolButton::None;
    tool.icon = icon;
    tool.iconSize = iconSize;
    tool.toolButtonStyle = Qt::ToolButtonIconOnly;
    return tool;
}

// As QToolButton measures itself: the icon, beside it the text with a space
// either side. Measured by advance: a text layout per row would cost more
// than the rest of the list.
QSize toggleSize(const QStyleOptionViewItem& item, const QString& title)
{
    QStyleOptionToolButton tool = toolOption(item, {}, HeaderIconSize);
    tool.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    tool.text = title;
    const int text = item.fontMetrics.horizontalAdvance(title) + item.fontMetrics.horizontalAdvance(u' ') * 2;
    const QSize contents(
        HeaderIconSize.width() + 4 + text, std::max(HeaderIconSize.height(), item.fontMetrics.height()));
    tool.rect.setSize(contents);
    return PaintedRowDelegate::styleOf(item)->sizeFromContents(
        QStyle::CT_ToolButton, &tool, contents, viewOf(item));
}

QSize iconButtonSize(const QStyleOptionViewItem& item)
{
    QStyleOptionToolButton tool = toolOption(item, {}, ControlSymbol);
    tool.rect.setSize(tool.iconSize);
    return PaintedRowDelegate::styleOf(item)->sizeFromContents(
        QStyle::CT_ToolButton, &tool, tool.iconSize, viewOf(item));
}

// The edit button's words are in the caption size, the button as small as they make it.
QStyleOptionViewItem editItem(const QStyleOptionViewItem& item)
{
    QStyleOptionViewItem small = item;
    small.font = TextStyle::font(TextStyle::Size::Caption, item.font);
    small.fontMetrics = QFontMetrics(small.font);
    return small;
}

// Every card's header is as tall: its buttons' heights do not depend on their words.
int headerHeightOf(const QStyleOptionViewItem& item)
{
    return std::max({ toggleSize(item, QStringLiteral("X")).height(),
        PaintedRowDelegate::pushButtonSize(editItem(item), QStringLiteral("X")).height(),
        iconButtonSize(item).height() });
}

// The edit button is a bordered capsule, its edge the controls' 3:1 one: the style's push button has
// rounded corners, which a small button in a row of captions does not.
void paintCapsule(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    const QRectF shape = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = shape.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Button));
    painter.drawRoundedRect(shape, radius, radius);
    VeyruneStyle::paintFieldEdge(painter, rect, radius, palette, false);
    painter.restore();
}

QRect centred(int left, int top, int height, const QSize& size)
{
    return { left, top + (height - size.height()) / 2, size.width(), size.height() };
}

// A painted text of the card: a caption (the secondary colour) or a value.
struct Text
{
    QRect rect;
    QString text;
    QString name; // as it is announced
    bool value = false;
    bool small = false; // a person's role and a step's due day, a size under the rest
};

struct Mark
{
    QRect rect;
    QString symbol;
    bool done = false;
};

// Where everything of one card goes inside its row.
struct CardLayout
{
    QRect toggle;
    QRect edit;
    QRect notes;
    QRect files; // none for a habit
    QString title; // elided to the room the buttons leave
    QList<Text> texts;
    QList<Mark> marks;
    int height = 0;
};

class DetailsWriter
{
public:
    DetailsWriter(const QFont& font, const QFont& small, int left, int top, int width)
        : m_metrics(font)
        , m_small(small)
        , m_left(left)
        , m_width(std::max(width, 1))
        , m_y(top)
    { }

    int bottom() const { return m_y; }
    QList<Text> texts;
    QList<Mark> marks;

    void rows(const QList<MemberCard::Row>& rows)
    {
        if (rows.isEmpty())
            return;
        startBlock();
        int labelWidth = LabelColumn;
        for (const MemberCard::Row& row : rows)
            labelWidth = std::max(labelWidth, m_metrics.horizontalAdvance(row.label + u':'));
        labelWidth = std::min(labelWidth, m_width / 2);
        const int valueLeft = m_left + labelWidth + GridSpacing;
        const int valueWidth = std::max(1, m_left + m_width - valueLeft);
        bool first = true;
        for (const MemberCard::Row& row : rows) {
            if (!std::exchange(first, false))
                m_y += BlockSpacing;
            const QRect label = wrapped(row.label + u':', m_left, labelWidth);
            const QRect value = wrapped(row.value, valueLeft, valueWidth);
            add(label, row.label + u':', false);
            add(value, row.value, true);
            m_y += std::max(label.height(), value.height());
        }
    }

    void caption(const QString& text)
    {
        startBlock();
        m_y += CaptionTop;
        const QRect area = wrapped(text, m_left, m_width);
        add(area, text, false);
        m_y += area.height();
    }

    // A person's or a step's line under its block's caption: its symbol, then
    // its words one under the other.
    void line(const QString& symbol, bool done, const QList<Text>& words)
    {
        m_y += InBlockSpacing;
        marks.append({ QRect(m_left, m_y, MarkSide, MarkSide), symbol, done });
        const int left = m_left + MarkSide + MarkSpacing;
        const int width = std::max(1, m_left + m_width - left);
        const int top = m_y;
        bool first = true;
        for (const Text& word : words) {
            if (!std::exchange(first, false))
                m_y += m_wordSpacing;
            const QRect area = wrapped(word.text, left, width, word.small ? m_small : m_metrics);
            texts.append({ area, word.text, word.name, word.value, word.small });
            m_y += area.height();
        }
        m_y = std::max(m_y, top + MarkSide);
    }

    void setWordSpacing(int spacing) { m_wordSpacing = spacing; }

private:
    void startBlock()
    {
        if (m_started)
            m_y += BlockSpacing;
        m_started = true;
    }
    QRect wrapped(const QString& text, int left, int width) const
    {
        return wrapped(text, left, width, m_metrics);
    }
    QRect wrapped(const QString& text, int left, int width, const QFontMetrics& metrics) const
    {
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        return { left, m_y, width, std::max(bounds.height(), metrics.height()) };
    }
    void add(const QRect& area, const QString& text, bool value)
    {
        texts.append({ area, text, text, value });
    }

    QFontMetrics m_metrics;
    QFontMetrics m_small;
    int m_left;
    int m_width;
    int m_y;
    int m_wordSpacing = 0;
    bool m_started = false;
};

CardLayout layoutOf(
    const QStyleOptionViewItem& option, const MemberListModel::Card& card, int header, int width)
{
    const ItemKind kind = card.member.kind();
    const int left = option.rect.left();
    const int right = left + width;
    const int top = option.rect.top() + CardMargin;

    CardLayout layout;
    const QSize icon = iconButtonSize(option);
    const QSize edit = PaintedRowDelegate::pushButtonSize(editItem(option), MemberCard::editText(kind));
    const QString title = MemberCard::shownTitle(card.member);
    QSize toggle = toggleSize(option, title);

    // A habit's card, which has no files, ends in a narrow clear space instead.
    const bool files = MemberCard::hasFiles(kind);
    if (files)
        layout.files = centred(right - icon.width(), top, header, icon);
    const int end = files ? icon.width() : NoFilesSpace;
    layout.notes = centred(right - end - HeaderSpacing - icon.width(), top, header, icon);
    layout.edit = centred(layout.notes.left() - HeaderSpacing - edit.width(), top, header, edit);
    const int room = std::max(0, layout.edit.left() - HeaderSpacing - left);
    layout.title = title;
    if (toggle.width() > room) {
        const int textRoom
            = std::max(0, room - (toggle.width() - option.fontMetrics.horizontalAdvance(title)));
        layout.title = option.fontMetrics.elidedText(title, Qt::ElideRight, textRoom);
        toggle.setWidth(room);
    }
    layout.toggle = centred(left, top, header, toggle);
    int bottom = top + header;

    if (card.expanded) {
        const QFont caption = TextStyle::font(TextStyle::Size::Caption, option.font);
        const QFont small = TextStyle::font(TextStyle::Size::Caption2, option.font);
        DetailsWriter writer(
            caption, small, left + DetailsIndent, bottom + DetailsTop, width - DetailsIndent);
        const MemberCard::Details& details = card.details;
        writer.rows(details.rows);
        if (!details.people.isEmpty()) {
            writer.caption(details.peopleCaption);
            for (const MemberCard::Person& person : details.people)
                writer.line(QStringLiteral("person.circle.fill"), false,
                    { { {}, person.name, person.name, true },
                        { {}, person.role, person.role, false, true } });
        }
        if (!details.steps.isEmpty()) {
            writer.caption(QStringLiteral("Steps:"));
            writer.setWordSpacing(StepLineSpacing);
            for (const MemberCard::Step& step : details.steps) {
                QList<Text> words { { {}, step.title,
                    (step.done ? QStringLiteral("Done: ") : QStringLiteral("Open: ")) + step.title, true } };
                if (!step.due.isEmpty())
                    words.append({ {}, step.due, step.due, false, true });
                writer.line(step.done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                    step.done, words);
            }
        }
        layout.texts = std::move(writer.texts);
        layout.marks = std::move(writer.marks);
        bottom = writer.bottom() + DetailsBottom;
    }
    layout.height = bottom + CardMargin - option.rect.top();
    return layout;
}

bool isLast(const QModelIndex& index)
{
    return index.row() == index.model()->rowCount() - 1;
}

} // namespace

MemberCardDelegate::MemberCardDelegate(const MemberListModel& model, QObject* parent)
    : PaintedRowDelegate(parent)
    , m_model(model)
{ }

int MemberCardDelegate::headerHeight(const QStyleOptionViewItem& option) const
{
    if (m_header.font != option.font || m_header.style != styleOf(option))
        m_header = { option.font, styleOf(option), headerHeightOf(option) };
    return m_header.height;
}

QSize MemberCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const MemberListModel::Card& card = m_model.card(index.row());
    const int width = rowWidth(option);
    int height = 2 * CardMargin + headerHeight(option);
    if (card.expanded) {
        if (card.heightAt.first != width) {
            QStyleOptionViewItem atTop = option;
            atTop.rect = QRect(0, 0, width, 0);
            card.heightAt = { width, layoutOf(atTop, card, headerHeight(option), width).height };
        }
        height = card.heightAt.second;
    }
    return { width, height + (isLast(index) ? 0 : CardGap) };
}

QList<PaintedRowDelegate::Part> MemberCardDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const MemberListModel::Card& card = m_model.card(index.row());
    const CardLayout layout = layoutOf(option, card, headerHeight(option), rowWidth(option));
    const QString title = MemberCard::shownTitle(card.member);
    QList<Part> parts { Part::button(Control::toggle, layout.toggle, title),
        Part::button(Control::edit, layout.edit, MemberCard::editText(card.member.kind()) + u' ' + title),
        Part::button(Control::notes, layout.notes, QStringLiteral("Notes"), QStringLiteral("Notes")) };
    if (!layout.files.isNull())
        parts.append(
            Part::button(Control::files, layout.files, QStringLiteral("Files"), QStringLiteral("Files")));
    for (const Text& text : layout.texts)
        parts.append(Part::text(text.rect, text.name));
    return parts;
}

QString MemberCardDelegate::rowDescription(const QModelIndex& index) const
{
    return m_model.card(index.row()).expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed");
}

int MemberCardDelegate::rowAction(const QModelIndex&) const
{
    return Control::toggle;
}

QList<PaintedMark> MemberCardDelegate::marks(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const MemberListModel::Card& card = m_model.card(index.row());
    const CardLayout layout = layoutOf(option, card, headerHeight(option), rowWidth(option));
    QStyle* style = styleOf(option);
    // The tool button draws its icon centred in a column four pixels wider,
    // inside its frame, and its words after it.
    const QStyleOptionToolButton tool = toolOption(option, {}, HeaderIconSize);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &tool, viewOf(option));
    const QRect inside = layout.toggle.adjusted(frame, frame, -frame, -frame);
    const QRect column(inside.topLeft(), QSize(HeaderIconSize.width() + 4, inside.height()));
    const QPoint icon
        = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, HeaderIconSize, column).topLeft();
    QList<PaintedMark> shown { PaintedMark::mark(QRect(icon + ChevronAt, QSize(ChevronSide, ChevronSide)),
                                   QStringLiteral("fold")),
        PaintedMark::mark(
            QRect(icon + QPoint(SymbolLeft, 0), QSize(14, 14)), KindSymbols::of(card.member.kind())),
        PaintedMark::text(inside.adjusted(column.width(), 0, 0, 0), layout.title),
        PaintedMark::text(layout.edit, MemberCard::editText(card.member.kind())) };
    for (const Control control : { Control::notes, Control::files }) {
        const QRect area = control == Control::notes ? layout.notes : layout.files;
        if (!area.isNull())
            shown.append(
                PaintedMark::mark(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, ControlSymbol, area),
                    controlSymbol(control)));
    }
    if (card.expanded)
        for (const Mark& mark : layout.marks)
            shown.append(PaintedMark::mark(mark.rect.adjusted(1, 1, -1, -1), mark.symbol));
    return shown;
}

void MemberCardDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const MemberListModel::Card& card = m_model.card(index.row());
    const CardLayout layout = layoutOf(option, card, headerHeight(option), rowWidth(option));
    QStyle* style = styleOf(option);
    const QWidget* widget = viewOf(option);
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The keyboard on the card itself, not on one of its buttons.
    if (option.state & QStyle::State_HasFocus && focusedPart(index) == NoPart) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(VeyruneStyle::focusRing(option.palette), 2));
        painter->setBrush(Qt::NoBrush);
        const QRect card(option.rect.left(), option.rect.top(), rowWidth(option), layout.height);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 6, 6);
        painter->restore();
    }
    QStyleOptionToolButton toggle = toolOption(
        option, headerIcon(card.member.kind(), card.expanded, option.palette, ratio), HeaderIconSize);
    toggle.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    // A title's "&" is a letter, not a mnemonic.
    toggle.text = ActionText::plain(layout.title);
    toggle.rect = layout.toggle;
    paintButtonState(*painter, option, index, Control::toggle, layout.toggle);
    style->drawComplexControl(QStyle::CC_ToolButton, &toggle, painter, widget);

    const QStyleOptionViewItem editLook = editItem(option);
    QStyleOptionButton edit = pushButtonOption(editLook, MemberCard::editText(card.member.kind()));
    edit.rect = layout.edit;
    edit.palette.setColor(QPalette::ButtonText, m_editText);
    // The button's face would hide a ring of its own size: the ring and the wash go round it.
    const QRect around = layout.edit.adjusted(-3, -3, 3, 3);
    paintButtonState(*painter, option, index, Control::edit, around, around.height() / 2.0);
    paintCapsule(*painter, layout.edit, edit.palette);
    edit.rect = style->subElementRect(QStyle::SE_PushButtonContents, &edit, widget);
    painter->save();
    painter->setFont(editLook.font);
    style->drawControl(QStyle::CE_PushButtonLabel, &edit, painter, widget);
    painter->restore();

    for (const Control control : { Control::notes, Control::files }) {
        const QRect area = control == Control::notes ? layout.notes : layout.files;
        if (area.isNull())
            continue;
        QStyleOptionToolButton button
            = toolOption(option, buttonIcon(controlSymbol(control), option.palette), ControlSymbol);
        button.rect = area;
        paintButtonState(*painter, option, index, control, area);
        style->drawComplexControl(QStyle::CC_ToolButton, &button, painter, widget);
    }
    if (!card.expanded)
        return;
    painter->save();
    const QFont caption = TextStyle::font(TextStyle::Size::Caption, option.font);
    const QFont small = TextStyle::font(TextStyle::Size::Caption2, option.font);
    for (const Text& text : layout.texts) {
        painter->setFont(text.small ? small : caption);
        painter->setPen(option.palette.color(text.value ? QPalette::WindowText : QPalette::PlaceholderText));
        painter->drawText(text.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.text);
    }
    QColor muted = option.palette.color(QPalette::WindowText);
    muted.setAlphaF(0.7f);
    for (const Mark& mark : layout.marks)
        Symbols::paint(*painter, QRectF(mark.rect).adjusted(1, 1, -1, -1), mark.symbol,
            mark.done ? ReadableColor::mark(SectionLook::named(QStringLiteral("green")), option.palette)
                      : muted);
    painter->restore();
}
