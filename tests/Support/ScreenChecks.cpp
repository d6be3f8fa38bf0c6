#include "ScreenChecks.h"

#include "Veyrune/Theme/State/ReadableColor.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <algorithm>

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

// The most common colour of the area and, among the others that cover a
// share of it, the one that stands out most from that: a label's background
// and its text.
struct Pair
{
    QColor background;
    QColor ink;
    bool found = false;
};

Pair dominantPair(const QImage& area)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y) | 0xff000000u];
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

bool isLarge(const QFont& font)
{
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    return points >= 18 || (points >= 14 && font.weight() >= QFont::Bold);
}

QRect inPicture(const QWidget& widget, const QWidget& root, QPoint origin, qreal ratio)
{
    const QRect visible = widget.visibleRegion().boundingRect();
    const QRect logical(widget.mapTo(&root, visible.topLeft()) + origin, visible.size());
    return QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize());
}

QString nameOf(const QWidget& widget)
{
    return (widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                          : widget.objectName());
}

} // namespace

QStringList unnamedControls(QWidget& root)
{
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(&root), QStringLiteral("root"), unnamed, 0);
    return unnamed;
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
        const QRect area = inPicture(*label, root, origin, pixelRatio).intersected(pixels.rect());
        if (area.width() < 4 || area.height() < 4)
            continue;
        const Pair pair = dominantPair(pixels.copy(area));
        if (!pair.found)
            continue;
        const double measured = ReadableColor::contrast(pair.ink, pair.background);
        const double bar = isLarge(label->font()) ? LargeTextRatio : TextRatio;
        if (measured + 0.05 < bar)
            failures.append(QStringLiteral("text \"%1\" (%2): %3:1, %4 on %5")
                                .arg(label->text().left(40), nameOf(*label))
                                .arg(measured, 0, 'f', 2)
                                .arg(pair.ink.name(), pair.background.name()));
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

} // namespace ScreenChecks
