#include "WidgetRowsAccessible.h"

#include "AccessibleChildCache.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

constexpr auto ExposedProperty = "veyruneWidgetRows";

bool isExposed(const QObject* view)
{
    return view && view->property(ExposedProperty).toBool();
}

// The exposed list `widget` is a row's widget of, if any.
QAbstractItemView* listOfRowWidget(const QWidget& widget)
{
    QWidget* viewport = widget.parentWidget();
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    return view && view->viewport() == viewport && isExposed(view) ? view : nullptr;
}

QAccessibleInterface* rowOfWidget(const QWidget& widget);

// A row's widget as the stock face has it, one level down from its row.
class RowWidgetInterface : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessibleInterface* parent() const override
    {
        QAccessibleInterface* row = rowOfWidget(*widget());
        return row ? row : QAccessibleWidget::parent();
    }
};

class ListInterface : public QAccessibleWidget
{
public:
    explicit ListInterface(QAbstractItemView* view)
        : QAccessibleWidget(view, QAccessible::List)
    { }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    int rows() const { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }

    int childCount() const override { return rows(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    mutable AccessibleChildCache m_rows;
};

// A row is found by its number, read anew on each call: the model may
// change under it.
class RowInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    RowInterface(ListInterface* list, int row)
        : m_list(list)
        , m_view(list->view())
        , m_row(row)
    { }

    bool isValid() const override { return m_view && m_row < m_list->rows(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list->window(); }
    QAccessibleInterface* parent() const override { return m_list; }
    int childCount() const override { return shownWidget() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QWidget* widget = shownWidget();
        if (index != 0 || !widget)
            return nullptr;
        // A face made for the widget before it was set on its row does not know the row.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (face && !dynamic_cast<RowWidgetInterface*>(face)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
            face = QAccessible::queryAccessibleInterface(widget);
        }
        return face;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QWidget* widget = shownWidget();
        return widget && child && child->object() == widget ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* face = child(0);
        return face && face->rect().contains(x, y) ? face : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        QAccessibleInterface* face = child(0);
        return face ? face->focusChild() : nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name) {
            const QString spoken = index().data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? index().data(Qt::DisplayRole).toString() : spoken;
        }
        if (kind == QAccessible::Description)
            return index().data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid() || !m_view->isVisible()) {
            state.invisible = true;
            return state;
        }
        state.offscreen = !m_view->viewport()->rect().intersects(m_view->visualRect(index()));
        state.focusable = m_view->focusPolicy() != Qt::NoFocus;
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        state.selectable = m_view->selectionMode() != QAbstractItemView::NoSelection;
        state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
        return state;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // A row with a widget of its own acts through that widget's controls.
    QStringList actionNames() const override
    {
        return isValid() && !shownWidget() ? QStringList { pressAction() } : QStringList {};
    }
    void doAction(const QString& name) override
    {
        if (!actionNames().contains(name))
            return;
        m_view->setCurrentIndex(index());
        Q_EMIT m_view->activated(index());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, 0, m_view->rootIndex()); }
    QWidget* shownWidget() const { return isValid() ? m_view->indexWidget(index()) : nullptr; }

    ListInterface* m_list;
    QPointer<QAbstractItemView> m_view;
    int m_row;
};

QAccessibleInterface* ListInterface::child(int index) const
{
    return m_rows.child(
        index, rows(), [&] { return new RowInterface(const_cast<ListInterface*>(this), index); });
}

int ListInterface::indexOfChild(const QAccessibleInterface* child) const
{
    return m_rows.placeOf(child, rows());
}

QAccessibleInterface* ListInterface::childAt(int x, int y) const
{
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    if (!index.isValid())
        return nullptr;
    return child(index.row());
}

QAccessibleInterface* ListInterface::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    if (current.isValid() && view()->hasFocus())
        return child(current.row());
    // The focus may be on a control of a row's own widget.
    const QWidget* focused = view()->window()->focusWidget();
    for (int row = 0; row < rows(); ++row) {
        const QWidget* shown = view()->indexWidget(view()->model()->index(row, 0, view()->rootIndex()));
        if (shown && focused && (shown == focused || shown->isAncestorOf(focused)))
            return QAccessible::queryAccessibleInterface(const_cast<QWidget*>(focused));
    }
    return nullptr;
}

QAccessibleInterface* rowOfWidget(const QWidget& widget)
{
    QAbstractItemView* view = listOfRowWidget(widget);
    if (!view || !view->model())
        return nullptr;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    for (int row = 0; list && row < list->childCount(); ++row)
        if (view->indexWidget(view->model()->index(row, 0, view->rootIndex())) == &widget)
            return list->child(row);
    return nullptr;
}

QAccessibleInterface* factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && isExposed(view))
        return new ListInterface(view);
    if (listOfRowWidget(*widget))
        return new RowWidgetInterface(widget);
    return nullptr;
}

} // namespace

void WidgetRowsAccessible::expose(QAbstractItemView& view)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    view.setProperty(ExposedProperty, true);
    // Building the view announced its changes, which made the stock
    // interface; the next asking makes this one.
    if (const QAccessible::Id made = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&view));
        made && !dynamic_cast<ListInterface*>(QAccessible::accessibleInterface(made)))
        QAccessible::deleteAccessibleInterface(made);
}
