#include "ScreenChecks.h"
#include "PaintedTexts.h"

#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/PaintedMarks.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace ScreenChecks {

namespace {

bool offersAction(QAccessibleInterface& node)
{
    QAccessibleActionInterface* actions = node.actionInterface();
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction())
        || names.contains(QAccessibleActionInterface::toggleAction())
        || names.contains(QAccessibleActionInterface::showMenuAction());
}

QString describe(QAccessibleInterface& node, const QString& path)
{
    QString where = path;
    if (QObject* object = node.object(); object && !object->objectName().isEmpty())
        where += QStringLiteral(" \"") + object->objectName() + u'"';
    if (QObject* object = node.object())
        where += QStringLiteral(" (") + QString::fromLatin1(object->metaObject()->className()) + u')';
    return QStringLiteral("role %1 at %2").arg(int(node.role())).arg(where);
}

void walk(QAccessibleInterface* node, const QString& path, QStringList& unnamed, int depth)
{
    if (!node || !node->isValid() || depth > 60)
        return;
    const QAccessible::State state = node->state();
    if (state.invisible)
        return;
    // A progress bar is never focused, but what it measures is only known by its name.
    const bool owesName = state.focusable || offersAction(*node) || node->role() == QAccessible::ProgressBar;
    if (owesName && !state.disabled && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed.append(describe(*node, path));
    const int children = node->childCount();
    for (int i = 0; i < children; ++i)
        walk(node->child(i), path + u'/' + QString::number(i), unnamed, depth + 1);
}

bool isControl(QAccessibleInterface& node)
{
    const QAccessible::State state = node.state();
    return !state.invisible
        && (state.focusable || offersAction(node) || node.role() == QAccessible::ProgressBar
            || node.role() == QAccessible::Slider);
}

bool isControl(const QWidget& widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&widget));
    return node && node->isValid() && isControl(*node);
}

// A painted view of many items (a time grid, a strip, a window's pane)
// tells its texts through those items, which are checked where they are.
bool isPaintedView(QAccessibleInterface& node)
{
    switch (node.role()) {
    case QAccessible::Pane:
    case QAccessible::Client:
    case QAccessible::Window:
    case QAccessible::Grouping:
    case QAccessible::Dialog:
    case QAccessible::Document:
        return true;
    default:
        return false;
    }
}

// What the node and the nodes inside it tell: their names, values and
// descriptions, in one line.
QString toldBy(QAccessibleInterface& node, int depth = 0)
{
    QStringList told { node.text(QAccessible::Name), node.text(QAccessible::Value),
        node.text(QAccessible::Description) };
    if (QAccessibleValueInterface* value = node.valueInterface())
        told.append(value->currentValue().toString());
    for (int i = 0; i < node.childCount() && depth < 20; ++i)
        if (QAccessibleInterface* child = node.child(i); child && child->isValid())
            told.append(toldBy(*child, depth + 1));
    return told.join(u' ').simplified();
}

// "WC" for "Weekend Climbers": an avatar's letters are the name they stand for.
bool areInitialsOf(const QString& text, const QString& told)
{
    QString initials;
    for (const QString& word : told.split(u' ', Qt::SkipEmptyParts))
        initials += word.front();
    return text.size() >= 1 && text.size() <= 3 && initials.contains(text, Qt::CaseInsensitive);
}

// A painted run as it must be found in what is told: an elided text by what
// it keeps, and nothing for runs without a letter or digit (a bullet, a colon).
QString toBeTold(const QString& painted)
{
    QString text = painted.simplified();
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    text = text.trimmed();
    const bool speaks = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return speaks ? text : QString();
}

void findUntold(QAccessibleInterface* node, const QString& path, QStringList& untold, int depth)
{
    if (!node || !node->isValid() || depth > 60 || node->state().invisible)
        return;
    auto* widget = qobject_cast<QWidget*>(node->object());
    const bool ownsWidget = widget && QAccessible::queryAccessibleInterface(widget) == node;
    if (ownsWidget && isControl(*node) && !isPaintedView(*node)
        && !qobject_cast<QAbstractScrollArea*>(widget)) {
        const QString told = toldBy(*node);
        const QStringList painted
            = PaintedTexts::of(*widget, [](const QWidget& child) { return !isControl(child); });
        for (const QString& run : painted) {
            const QString text = toBeTold(run);
            if (!text.isEmpty() && !told.contains(text, Qt::CaseInsensitive) && !areInitialsOf(text, told))
                untold.append(describe(*node, path) + QStringLiteral(": ") + text);
        }
    }
    // A label given a name of its own (a figure named by its caption) must
    // still tell the words it shows.
    if (const auto* label = qobject_cast<QLabel*>(widget); ownsWidget && label && !label->text().isEmpty()
        && label->textFormat() != Qt::RichText && !label->accessibleName().isEmpty()) {
        const QString text = toBeTold(label->text());
        if (!text.isEmpty() && !toldBy(*node).contains(text, Qt::CaseInsensitive))
            untold.append(describe(*node, path) + QStringLiteral(": ") + text);
    }
    const int children = node->childCount();
    for (int i = 0; i < children; ++i)
        findUntold(node->child(i), path + u'/' + QString::number(i), untold, depth + 1);
}

// The most common colour of the area and, among the others that cover a
// share of it, the one that stands out most from that: a label's background
// and its text.
struct Pair
{
    QColor background;
    QColor ink;
    bool found = false;
};

QHash<QRgb, int> colourCounts(const QImage& area)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y) | 0xff000000u];
    return counts;
}

Pair dominantPair(const QImage& area)
{
    const QHash<QRgb, int> counts = colourCounts(area);
    if (counts.size() < 2)
        return {};
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    Pair pair { QColor::fromRgb(most.key()), {}, false };
    const int enough = std::max(2, int(area.width() * area.height() / 400));
    double best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() < enough || it.key() == most.key())
            continue;
        const double ratio = ReadableColor::contrast(QColor::fromRgb(it.key()), pair.background);
        if (ratio > best) {
            best = ratio;
            pair.ink = QColor::fromRgb(it.key());
            pair.found = true;
        }
    }
    return pair;
}

// What a mark sits on covers most of its area. A slanted stroke is smoothed
// into many shades, none of them common, so the mark is measured by the
// pixels that stand out most, provided a few of them do (a stray pixel of
// a neighbour does not make a mark).
Pair markOn(const QImage& area)
{
    const QHash<QRgb, int> counts = colourCounts(area);
    if (counts.size() < 2)
        return {};
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    const QColor ground = QColor::fromRgb(most.key());
    std::vector<std::pair<double, QRgb>> standing;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.key() != most.key())
            standing.emplace_back(ReadableColor::contrast(QColor::fromRgb(it.key()), ground), it.key());
    std::sort(standing.begin(), standing.end(), std::greater<>());
    const int enough = std::max(4, int(area.width() * area.height() / 400));
    int seen = 0;
    for (const auto& [ratio, colour] : standing) {
        seen += counts.value(colour);
        if (seen >= enough)
            return { ground, QColor::fromRgb(colour), true };
    }
    return {};
}

bool isLarge(const QFont& font)
{
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    return points >= 18 || (points >= 14 && font.weight() >= QFont::Bold);
}

QRect devicePixels(const QRect& logical, qreal ratio)
{
    return QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize());
}

// Where the lines of `text` are drawn inside `words`: a label places them by
// its alignment within its margins, a button or a field centres them.
QRect linesDrawn(const QWidget& widget, const QRect& words, const QString& text)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        return widget.fontMetrics().boundingRect(label->contentsRect().intersected(words),
            int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
            rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text);
    }
    return widget.fontMetrics().boundingRect(words, Qt::AlignCenter | Qt::TextShowMnemonic, text);
}

// A line of words cut by a scrolling page's edge shows only the tops or feet
// of its letters, which read lighter than the words: only whole lines are
// measured, as a painted mark is measured only where it shows whole. The
// lines are found where they are drawn, not at the edges of the words' box:
// a button's line sits in the middle of its box, whole while the edge cuts
// only the room under it.
QRect wholeLinesShown(const QWidget& widget, const QRect& words, const QString& text)
{
    const QRect visible = widget.visibleRegion().boundingRect();
    const QRect shown = words.intersected(visible);
    const QRect lines = linesDrawn(widget, words, text);
    if (shown.isEmpty() || shown == words
        || (lines.top() >= visible.top() && lines.bottom() <= visible.bottom()))
        return shown;
    const QFontMetrics metrics = widget.fontMetrics();
    const int spacing = metrics.lineSpacing();
    const int count = std::max(1, (lines.height() + metrics.leading()) / spacing);
    std::optional<int> top;
    int bottom = 0;
    for (int i = 0; i < count; ++i) {
        const int lineTop = lines.top() + i * spacing;
        const int lineBottom = lineTop + metrics.height() - 1;
        if (lineTop < visible.top() || lineBottom > visible.bottom())
            continue;
        top = top.value_or(lineTop);
        bottom = lineBottom;
    }
    if (!top)
        return {};
    return QRect(QPoint(shown.left(), *top), QPoint(shown.right(), bottom));
}

QRect inPicture(const QWidget& widget, const QRect& part, const QWidget& root, QPoint origin, qreal ratio)
{
    return devicePixels(QRect(widget.mapTo(&root, part.topLeft()) + origin, part.size()), ratio);
}

QRect inPicture(const QWidget& widget, const QWidget& root, QPoint origin, qreal ratio)
{
    return inPicture(widget, widget.visibleRegion().boundingRect(), root, origin, ratio);
}

// A widget by its name, or by its kind inside the nearest named one.
QString nameOf(const QWidget& widget)
{
    if (!widget.objectName().isEmpty())
        return widget.objectName();
    QString name = QString::fromLatin1(widget.metaObject()->className());
    for (const QWidget* up = widget.parentWidget(); up; up = up->parentWidget())
        if (!up->objectName().isEmpty())
            return name + QStringLiteral(" in ") + up->objectName();
    return name;
}

// Marks are small: the page a few pixels round them is measured with them,
// so a dot that fills its own widget is still seen against what it sits on.
constexpr int MarkMargin = 3;
constexpr int LargestMark = 48;

bool isLeaf(const QWidget& widget)
{
    for (const QObject* child : widget.children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible())
            return false;
    return true;
}

// A toolbar's button carries its action's words for the bus but shows its symbol alone.
bool showsOnlyItsIcon(const QAbstractButton& button)
{
    const auto* tool = qobject_cast<const QToolButton*>(&button);
    return tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
}

// Where a push or tool button, a check box or a radio button shows its words, in its own coordinates; none
// for a button that shows only a symbol or a face of its own widgets.
std::optional<QRect> wordsOf(const QAbstractButton& button)
{
    if (button.text().trimmed().isEmpty() || showsOnlyItsIcon(button) || !isLeaf(button))
        return std::nullopt;
    if (qobject_cast<const QPushButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(&button);
        return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    }
    if (qobject_cast<const QToolButton*>(&button))
        return button.rect().adjusted(2, 2, -2, -2);
    // A switch's words beside its box.
    const bool radio = qobject_cast<const QRadioButton*>(&button);
    if (radio || qobject_cast<const QCheckBox*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(&button);
        return button.style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
    }
    return std::nullopt;
}

// A field's hint shows while it is empty, where the typed words would go: inside the text margins, one
// line high and as wide as its words (and the field's own 2 pixels before them). Measured over the whole
// field, a short hint would hold too few pixels of its ink to be told from its smoothed edges.
std::optional<QRect> hintOf(const QLineEdit& field)
{
    if (!field.text().isEmpty() || field.placeholderText().trimmed().isEmpty())
        return std::nullopt;
    QStyleOptionFrame option;
    option.initFrom(&field);
    const QRect line
        = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field) - field.textMargins();
    const QFontMetrics metrics = field.fontMetrics();
    QRect words(0, 0, std::min(line.width(), metrics.horizontalAdvance(field.placeholderText()) + 4),
        std::min(line.height(), metrics.height()));
    words.moveCenter(line.center());
    const Qt::Alignment across = QStyle::visualAlignment(field.layoutDirection(), field.alignment());
    if (across & Qt::AlignRight)
        words.moveRight(line.right());
    else if (!(across & Qt::AlignHCenter))
        words.moveLeft(line.left());
    return words;
}

// A control's own words are measured as text elsewhere; an empty button or
// label that shows a picture, and a small painted leaf (a dot, a glyph, a
// switch), are marks. Lines that only part sections are not.
bool isMark(const QWidget& widget)
{
    // Half scrolled out of view, a mark is measured where it shows in full.
    if (widget.visibleRegion().boundingRect() != widget.rect())
        return false;
    // A person's photo is a picture, not a mark; its stand-in (initials, a figure) is one.
    if (const auto* picture = qobject_cast<const CachedProfilePictureView*>(&widget))
        return picture->loader().loadedImage().isNull();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (!label->text().isEmpty())
            return false;
        if (!label->pixmap().isNull())
            return std::max(widget.width(), widget.height()) <= LargestMark;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return (button->text().isEmpty() || showsOnlyItsIcon(*button)) && !button->icon().isNull();
    if (const auto* frame = qobject_cast<const QFrame*>(&widget);
        frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine))
        return false;
    return isLeaf(widget) && std::min(widget.width(), widget.height()) > 2
        && std::max(widget.width(), widget.height()) <= LargestMark
        && !qobject_cast<const QAbstractScrollArea*>(&widget);
}

// Where a check box or radio button draws its box, in the widget's own coordinates.
std::optional<QRect> indicatorOf(const QWidget& widget)
{
    const bool radio = qobject_cast<const QRadioButton*>(&widget);
    if (!radio && !qobject_cast<const QCheckBox*>(&widget))
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&widget);
    return widget.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, &widget);
}

// The device-pixel area of `logical` (in `widget`'s coordinates) with the margin round it.
QRect markArea(const QWidget& widget, const QRect& logical, const QWidget& root, QPoint origin, qreal ratio)
{
    const QRect shown = logical.intersected(widget.visibleRegion().boundingRect());
    if (shown.isEmpty())
        return {};
    const QRect around(widget.mapTo(&root, shown.topLeft()) + origin, shown.size());
    return devicePixels(around.adjusted(-MarkMargin, -MarkMargin, MarkMargin, MarkMargin), ratio);
}

// A field the user types or picks in that draws a frame of its own, or the capsule a frameless one sits
// on. The line edit inside a spin or combo box is framed by the box.
bool isFramedField(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    // The capsule a frameless field sits on is its frame; while the theme's focus effect darkens it and
    // glows round it, the glow is.
    if (const auto* pill = qobject_cast<const FocusPill*>(&widget))
        return !pill->isFocusFilled();
    // The cards' entry rows are such capsules too (known by name: the checks stand below the cards).
    if (widget.inherits("FocusEntryRow"))
        return true;
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget))
        return line->hasFrame() && !qobject_cast<const QAbstractSpinBox*>(parent)
            && !qobject_cast<const QComboBox*>(parent);
    if (qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget))
        return static_cast<const QFrame&>(widget).frameShape() != QFrame::NoFrame;
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(&widget))
        return box->hasFrame();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->hasFrame();
    return false;
}

// How far a field's outline stands out from what is round it, across the middle of its leading, top and
// bottom sides (the trailing one holds arrows and buttons): the page just outside against the strongest
// pixel of the field's outer two pixels, where its edge (or a fill that stands out by itself) lies.
// The weakest side counts; a side the picture does not show is left out.
struct Outline
{
    double ratio = 0;
    QColor edge;
    QColor ground;
};

std::optional<Outline> outlineOf(const QImage& pixels, const QRect& field, qreal pixelRatio)
{
    const int band = std::max(1, qRound(2 * pixelRatio));
    const int gap = band;
    struct Side
    {
        QPoint outside;
        QRect inside;
    };
    const int middleY = field.center().y();
    const int thirdX = field.left() + field.width() / 3;
    const Side sides[] = {
        { { field.left() - gap, middleY }, { field.left(), middleY, band, 1 } },
        { { thirdX, field.top() - gap }, { thirdX, field.top(), 1, band } },
        { { thirdX, field.bottom() + gap }, { thirdX, field.bottom() - band + 1, 1, band } },
    };
    std::optional<Outline> weakest;
    for (const Side& side : sides) {
        if (!pixels.rect().contains(side.outside) || !pixels.rect().contains(side.inside))
            continue;
        const QColor ground = pixels.pixelColor(side.outside);
        Outline found { 1, ground, ground };
        for (int y = side.inside.top(); y <= side.inside.bottom(); ++y)
            for (int x = side.inside.left(); x <= side.inside.right(); ++x)
                if (const double ratio = ReadableColor::contrast(pixels.pixelColor(x, y), ground);
                    ratio > found.ratio)
                    found = { ratio, pixels.pixelColor(x, y), ground };
        if (!weakest || found.ratio < weakest->ratio)
            weakest = found;
    }
    return weakest;
}

void measureText(
    const QImage& area, const QString& text, const QString& name, bool large, QStringList& failures)
{
    const Pair pair = dominantPair(area);
    if (!pair.found)
        return;
    const double measured = ReadableColor::contrast(pair.ink, pair.background);
    const double bar = large ? LargeTextRatio : TextRatio;
    if (measured + 0.05 < bar)
        failures.append(QStringLiteral("text \"%1\" (%2): %3:1, %4 on %5")
                            .arg(text.left(40), name)
                            .arg(measured, 0, 'f', 2)
                            .arg(pair.ink.name(), pair.background.name()));
}

void measureMark(const QImage& area, const QString& name, QStringList& failures)
{
    const Pair pair = markOn(area);
    if (!pair.found)
        return;
    const double measured = ReadableColor::contrast(pair.ink, pair.background);
    if (measured + 0.05 < EdgeRatio)
        failures.append(QStringLiteral("mark (%1): %2:1, %3 on %4")
                            .arg(name)
                            .arg(measured, 0, 'f', 2)
                            .arg(pair.ink.name(), pair.background.name()));
}

void measureWordsIn(const QWidget& widget, const QRect& words, const QString& text, bool large,
    const QWidget& root, const QImage& pixels, qreal ratio, QPoint origin, QStringList& failures)
{
    const QRect shown = wholeLinesShown(widget, words, text);
    if (shown.isEmpty())
        return;
    const QRect area = inPicture(widget, shown, root, origin, ratio).intersected(pixels.rect());
    if (area.width() >= 4 && area.height() >= 4)
        measureText(pixels.copy(area), text, nameOf(widget), large, failures);
}

// A mark half scrolled out is measured where it shows in full, as a widget's is.
void measurePainted(const QWidget& surface, const PaintedMark& mark, const QString& painter,
    const QWidget& root, const QImage& pixels, qreal ratio, QPoint origin, QStringList& failures)
{
    const QRect shown = surface.visibleRegion().boundingRect();
    const QString name = mark.name.trimmed();
    if (name.isEmpty())
        return;
    const QString where = name.left(40) + QStringLiteral(" in ") + painter;
    if (mark.kind == PaintedMark::Kind::mark) {
        if (!shown.contains(mark.rect))
            return;
        const QRect around(surface.mapTo(&root, mark.rect.topLeft()) + origin, mark.rect.size());
        const QRect area
            = devicePixels(around.adjusted(-MarkMargin, -MarkMargin, MarkMargin, MarkMargin), ratio)
                  .intersected(pixels.rect());
        if (area.width() >= 4 && area.height() >= 4)
            measureMark(pixels.copy(area), where, failures);
        return;
    }
    const QRect visible = mark.rect.intersected(shown);
    // Painted words cut by the scrolling edge show only the tops or feet of their letters: as a
    // widget's, they are measured only where their lines show whole, and a painted line is known
    // only by its box.
    if (visible.isEmpty() || visible.top() != mark.rect.top() || visible.bottom() != mark.rect.bottom())
        return;
    const QRect area
        = devicePixels(QRect(surface.mapTo(&root, visible.topLeft()) + origin, visible.size()), ratio)
              .intersected(pixels.rect());
    if (area.width() >= 4 && area.height() >= 4)
        measureText(pixels.copy(area), name, painter, mark.kind == PaintedMark::Kind::largeText, failures);
}

} // namespace

QStringList unnamedControls(QWidget& root)
{
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(&root), QStringLiteral("root"), unnamed, 0);
    return unnamed;
}

QStringList untoldValues(QWidget& root)
{
    QStringList untold;
    findUntold(QAccessible::queryAccessibleInterface(&root), QStringLiteral("root"), untold, 0);
    untold.removeDuplicates();
    return untold;
}

QStringList tabTraps(QWidget& root)
{
    // Rows and chips are rebuilt as focus leaves an edit: controls are known by kind and names.
    const auto known = [](const QWidget* widget) {
        return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" \"")
            + widget->objectName() + QStringLiteral("\" ") + widget->accessibleName();
    };
    const auto reachable = [&root] {
        QList<QWidget*> controls;
        for (QWidget* widget : root.findChildren<QWidget*>())
            if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
                && !widget->focusProxy() && widget->window() == root.window())
                controls.append(widget);
        return controls;
    };
    const QList<QWidget*> controls = reachable();
    if (controls.isEmpty())
        return {};
    QStringList failures;
    QWidget* first = controls.first();
    // A screen that opened a window of its own (a video, a popup) may have left ours inactive.
    root.window()->activateWindow();
    if (!QTest::qWaitForWindowActive(root.window()))
        return { QStringLiteral("the screen's window never became active") };
    first->setFocus(Qt::TabFocusReason);
    QSet<QString> visited;
    // A date editor steps through its day, month and year first; a field
    // that keeps the focus beyond that has trapped the keyboard.
    constexpr int StaysAtMost = 6;
    int stays = 0;
    for (qsizetype press = 0; press < StaysAtMost * controls.size() + 8; ++press) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            failures.append(QStringLiteral("Tab lost the focus after ") + visited.values().join(u", "));
            break;
        }
        visited.insert(known(focused));
        QTest::keyClick(focused, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        stays = next == focused ? stays + 1 : 0;
        if (stays > StaysAtMost && controls.size() > 1) {
            failures.append(QStringLiteral("Tab stays in ") + known(focused));
            break;
        }
        if ((next == first && next != focused) || (next == focused && controls.size() == 1))
            break;
    }
    for (const QWidget* control : reachable())
        if (!visited.contains(known(control)))
            failures.append(QStringLiteral("never reached by Tab: ") + known(control));
    return failures;
}

QStringList lowContrast(QWidget& root, const QImage& picture, qreal pixelRatio, QPoint origin)
{
    QStringList failures;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty() || !label->isEnabled())
            continue;
        const QRect shown = wholeLinesShown(*label, label->rect(), label->text());
        if (shown.isEmpty())
            continue;
        const QRect area = inPicture(*label, shown, root, origin, pixelRatio).intersected(pixels.rect());
        if (area.width() < 4 || area.height() < 4)
            continue;
        measureText(pixels.copy(area), label->text(), nameOf(*label), isLarge(label->font()), failures);
    }
    // Buttons' words, and the hints of empty fields, are read like labels.
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || button->window() != root.window())
            continue;
        if (const std::optional<QRect> words = wordsOf(*button))
            measureWordsIn(*button, *words, button->text(), isLarge(button->font()), root, pixels, pixelRatio,
                origin, failures);
    }
    for (QLineEdit* field : root.findChildren<QLineEdit*>()) {
        if (!field->isVisible() || !field->isEnabled() || field->window() != root.window())
            continue;
        if (const std::optional<QRect> hint = hintOf(*field))
            measureWordsIn(*field, *hint, field->placeholderText(), isLarge(field->font()), root, pixels,
                pixelRatio, origin, failures);
    }
    // A painted row or block is no widget: what paints it says where its words and marks show.
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const auto* painted = dynamic_cast<const PaintedMarks*>(widget);
        if (!painted || !widget->isVisible() || !widget->isEnabled() || widget->window() != root.window())
            continue;
        const auto* scrolled = qobject_cast<const QAbstractScrollArea*>(widget);
        const QWidget& surface = scrolled ? *scrolled->viewport() : *widget;
        for (const PaintedMark& mark : painted->paintedMarks())
            measurePainted(surface, mark, nameOf(*widget), root, pixels, pixelRatio, origin, failures);
    }
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != root.window())
            continue;
        const std::optional<QRect> indicator = indicatorOf(*widget);
        if (!indicator && !isMark(*widget))
            continue;
        const QRect area = markArea(*widget, indicator.value_or(widget->rect()), root, origin, pixelRatio)
                               .intersected(pixels.rect());
        if (area.width() < 4 || area.height() < 4)
            continue;
        measureMark(pixels.copy(area), nameOf(*widget), failures);
    }
    for (QWidget* field : root.findChildren<QWidget*>()) {
        if (!field->isVisible() || !field->isEnabled() || field->window() != root.window()
            || !isFramedField(*field) || field->visibleRegion().boundingRect() != field->rect())
            continue;
        const std::optional<Outline> outline
            = outlineOf(pixels, inPicture(*field, root, origin, pixelRatio), pixelRatio);
        if (outline && outline->ratio + 0.05 < EdgeRatio)
            failures.append(QStringLiteral("field edge (%1): %2:1, %3 on %4")
                                .arg(nameOf(*field))
                                .arg(outline->ratio, 0, 'f', 2)
                                .arg(outline->edge.name(), outline->ground.name()));
    }
    for (QProgressBar* bar : root.findChildren<QProgressBar*>()) {
        if (!bar->isVisible() || bar->maximum() <= bar->minimum() || bar->value() >= bar->maximum())
            continue;
        const QRect area = inPicture(*bar, root, origin, pixelRatio).intersected(pixels.rect());
        if (area.width() < 8 || area.height() < 2)
            continue;
        // The empty end of the track, and the page just above or below the bar.
        const QColor track = QColor::fromRgb(pixels.pixel(area.right() - 3, area.center().y()));
        const int outsideY = area.top() >= 2 ? area.top() - 2 : area.bottom() + 2;
        if (outsideY < 0 || outsideY >= pixels.height())
            continue;
        const QColor page = QColor::fromRgb(pixels.pixel(area.right() - 3, outsideY));
        const double measured = ReadableColor::contrast(track, page);
        if (measured + 0.05 < EdgeRatio)
            failures.append(QStringLiteral("progress track (%1): %2:1, %3 on %4")
                                .arg(nameOf(*bar))
                                .arg(measured, 0, 'f', 2)
                                .arg(track.name(), page.name()));
    }
    return failures;
}

double strongestContrast(const QImage& picture, const QRect& area, const QColor& ground)
{
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ReadableColor::contrast(picture.pixelColor(x, y), ground));
    return best;
}

QStringList editorsShowingSeconds(QWidget& root)
{
    // Quoted runs of a format are literal text, not fields.
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    QStringList found;
    for (QDateTimeEdit* editor : root.findChildren<QDateTimeEdit*>()) {
        if (!editor->isVisibleTo(&root))
            continue;
        const QString format = editor->displayFormat();
        if (QString(format).remove(quoted).contains(u's'))
            found.append(QStringLiteral("%1 (%2): %3")
                             .arg(editor->accessibleName(),
                                 QString::fromLatin1(editor->metaObject()->className()), format));
    }
    return found;
}

} // namespace ScreenChecks
