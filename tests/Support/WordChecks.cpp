#include "WordChecks.h"

#include "Veyrune/Theme/PaintedMarks.h"
#include "Veyrune/Theme/ShownWords.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace ScreenChecks {

namespace {

// A widget by its name, or by its kind inside the nearest named one.
QString placeOf(const QObject& object)
{
    const QString kind = QString::fromLatin1(object.metaObject()->className());
    if (!object.objectName().isEmpty())
        return object.objectName() + QStringLiteral(" (") + kind + u')';
    for (const QObject* up = object.parent(); up; up = up->parent())
        if (!up->objectName().isEmpty())
            return kind + QStringLiteral(" in ") + up->objectName();
    return kind;
}

// What a button shows: "&Save" reads "Save", "&&" one ampersand.
QString withoutMnemonic(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QString labelWords(const QLabel& label)
{
    const bool rich = label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

bool offersAction(QAccessibleInterface& node, const QString& action)
{
    QAccessibleActionInterface* actions = node.actionInterface();
    return actions && actions->actionNames().contains(action);
}

// On this desktop the bus speaks a combo box's chosen item as its name; its
// own name goes by the field's label, so the item is a value, not a name.
bool isControl(QAccessibleInterface& node)
{
    if (node.role() == QAccessible::ComboBox)
        return false;
    return node.state().focusable || offersAction(node, QAccessibleActionInterface::pressAction())
        || offersAction(node, QAccessibleActionInterface::toggleAction())
        || offersAction(node, QAccessibleActionInterface::showMenuAction());
}

// The nearest widget a node belongs to: painted rows and cells have none of their own.
const QObject* ownerOf(QAccessibleInterface* node)
{
    for (int depth = 0; node && depth < 60; ++depth, node = node->parent())
        if (QObject* object = node->object())
            return object;
    return nullptr;
}

ShownText shownAt(const QString& text, const QObject* owner, bool controlName = false)
{
    if (!owner)
        return { text, QStringLiteral("a node without a widget"), controlName };
    return { text, placeOf(*owner), controlName, ShownWords::isMarked(*owner, ShownWords::DurationProperty),
        ShownWords::isMarked(*owner, ShownWords::UsersOwnProperty) };
}

// A node out of sight: the bus marks it invisible, or it belongs to a hidden
// widget (a closed combo box's list keeps its rows).
bool unseen(QAccessibleInterface& node)
{
    if (node.state().invisible)
        return true;
    const auto* widget = qobject_cast<const QWidget*>(node.object());
    return widget && !widget->isVisible();
}

void addWidgetTexts(QWidget& root, QList<ShownText>& texts)
{
    const auto add = [&texts](const QWidget& widget, const QString& text) {
        if (!text.isEmpty())
            texts.append(shownAt(text, &widget));
    };
    add(*root.window(), root.window()->windowTitle());
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root))
            continue;
        add(*widget, widget->windowTitle());
        add(*widget, widget->toolTip());
        // What a button's menu and a widget's context menu offer is read once opened.
        for (const QAction* action : widget->actions())
            add(*widget, withoutMnemonic(action->text()));
        if (const auto* button = qobject_cast<const QToolButton*>(widget); button && button->menu())
            for (const QAction* action : button->menu()->actions())
                add(*widget, withoutMnemonic(action->text()));
        if (!widget->accessibleName().isEmpty())
            texts.append(shownAt(widget->accessibleName(), widget, widget->focusPolicy() & Qt::TabFocus));
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(*widget, labelWords(*label));
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(*widget, withoutMnemonic(button->text()));
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            add(*widget, withoutMnemonic(group->title()));
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            for (int item = 0; item < combo->count(); ++item)
                add(*widget, combo->itemText(item));
        else if (const auto* line = qobject_cast<const QLineEdit*>(widget); line && line->text().isEmpty())
            add(*widget, line->placeholderText());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(*widget, withoutMnemonic(tabs->tabText(tab)));
    }
}

void addPaintedTexts(QWidget& root, QList<ShownText>& texts)
{
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const auto* painted = dynamic_cast<const PaintedMarks*>(widget);
        if (!painted || !widget->isVisibleTo(&root))
            continue;
        for (const PaintedMark& mark : painted->paintedMarks())
            if (mark.kind != PaintedMark::Kind::mark && !mark.name.isEmpty())
                texts.append(shownAt(mark.name, widget));
    }
}

void addSpokenTexts(QAccessibleInterface* node, QList<ShownText>& texts, int depth)
{
    if (!node || !node->isValid() || depth > 60 || unseen(*node))
        return;
    if (const QString name = node->text(QAccessible::Name); !name.isEmpty())
        texts.append(shownAt(name, ownerOf(node), isControl(*node)));
    for (int i = 0; i < node->childCount(); ++i)
        addSpokenTexts(node->child(i), texts, depth + 1);
}

QString failure(const ShownText& shown, const QString& why)
{
    return QStringLiteral("\"%1\" (%2): %3").arg(shown.text.left(60), shown.where, why);
}

QStringList eachFailing(QWidget& root, const std::function<QString(const ShownText&)>& fault)
{
    QStringList failures;
    for (const ShownText& shown : shownTexts(root))
        if (const QString why = fault(shown); !why.isEmpty())
            failures.append(failure(shown, why));
    failures.removeDuplicates();
    return failures;
}

// The states a status shows, as the screens spell them; any other spelling of
// the same words (other case, underscores, run together) is a second spelling.
QString respelledState(const QString& text)
{
    static const QStringList spelled { QStringLiteral("To Do"), QStringLiteral("Not Started"),
        QStringLiteral("In Progress"), QStringLiteral("On Hold") };
    static const QRegularExpression joiners(QStringLiteral("[\\s_-]+"));
    const QString folded = text.trimmed().toLower().remove(joiners);
    for (const QString& state : spelled)
        if (folded == state.toLower().remove(u' ') && text.trimmed() != state)
            return QStringLiteral("spelled \"%1\" elsewhere").arg(state);
    return {};
}

} // namespace

QList<ShownText> shownTexts(QWidget& root)
{
    QList<ShownText> texts;
    addWidgetTexts(root, texts);
    addPaintedTexts(root, texts);
    addSpokenTexts(QAccessible::queryAccessibleInterface(&root), texts, 0);
    return texts;
}

QStringList badSpacing(QWidget& root)
{
    return eachFailing(root, [](const ShownText& shown) {
        if (shown.text.contains(QStringLiteral("  ")))
            return QStringLiteral("two spaces in a row");
        if (shown.text.front().isSpace() || shown.text.back().isSpace())
            return QStringLiteral("spaces round the words");
        return QString();
    });
}

QStringList clockTimesWithSeconds(QWidget& root)
{
    static const QRegularExpression withSeconds(
        QStringLiteral("(?<![\\d:])\\d{1,2}:\\d{2}:\\d{2}(?![\\d:])"));
    return eachFailing(root, [](const ShownText& shown) {
        return !shown.duration && withSeconds.match(shown.text).hasMatch()
            ? QStringLiteral("a time with seconds")
            : QString();
    });
}

QStringList namesThatAreNotWords(QWidget& root)
{
    return eachFailing(root, [](const ShownText& shown) {
        if (!shown.controlName || shown.usersOwn)
            return QString();
        const QString name = shown.text.trimmed();
        if (name.endsWith(u':'))
            return QStringLiteral("a name ending in a colon");
        if (!name.isEmpty() && name.front().isLower())
            return QStringLiteral("a name starting in lower case");
        return QString();
    });
}

QStringList sameNamedNeighbours(QWidget& root)
{
    QStringList failures;
    const std::function<void(QAccessibleInterface*, int)> visit = [&](QAccessibleInterface* node, int depth) {
        if (!node || !node->isValid() || depth > 60 || unseen(*node))
            return;
        QHash<QString, int> buttons;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            // A table's cells are told apart by their row and column, which the bus reads with them.
            if (child && child->isValid() && !unseen(*child) && isControl(*child)
                && child->role() != QAccessible::Cell
                && (offersAction(*child, QAccessibleActionInterface::pressAction())
                    || offersAction(*child, QAccessibleActionInterface::toggleAction())))
                ++buttons[child->text(QAccessible::Name).trimmed()];
        }
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
            if (it.value() > 1 && !it.key().isEmpty()) {
                const QObject* owner = ownerOf(node);
                failures.append(
                    QStringLiteral("%1 buttons named \"%2\" side by side in %3")
                        .arg(it.value())
                        .arg(it.key(), owner ? placeOf(*owner) : QStringLiteral("a painted row")));
            }
        for (int i = 0; i < node->childCount(); ++i)
            visit(node->child(i), depth + 1);
    };
    visit(QAccessible::queryAccessibleInterface(&root), 0);
    return failures;
}

QStringList wrongWords(QWidget& root)
{
    static const struct
    {
        QRegularExpression words;
        const char* why;
    } known[] = {
        { QRegularExpression(QStringLiteral("\\(OAuth\\)")), "the provider's name is enough" },
        { QRegularExpression(QStringLiteral("(?<![\\d-])-?0 days? streak")),
            "no streak reads \"No streak\"" },
    };
    return eachFailing(root, [](const ShownText& shown) {
        for (const auto& word : known)
            if (word.words.match(shown.text).hasMatch())
                return QString::fromLatin1(word.why);
        return respelledState(shown.text);
    });
}

} // namespace ScreenChecks
