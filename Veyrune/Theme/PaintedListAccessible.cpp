#include "PaintedListAccessible.h"

#include "AccessibleChildCache.h"
#include "PaintedListView.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace {

using Part = PaintedRowDelegate::Part;

class RowInterface;

class ListInterface : public QAccessibleWidget
{
public:
    explicit ListInterface(PaintedListView* view)
        : QAccessibleWidget(view, QAccessible::List)
    { }

    PaintedListView* view() const { return static_cast<PaintedListView*>(widget()); }
    int rows() const { return view()->model() ? view()->model()->rowCount() : 0; }

    int childCount() const override { return rows(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    mutable AccessibleChildCache m_rows;
};

// What a row and its parts share: the list they sit in and the row's data.
class InRow : public QAccessibleInterface
{
public:
    InRow(ListInterface* list, int row)
        : m_list(list)
        , m_view(list->view())
        , m_row(row)
    { }

    bool isValid() const override { return m_view && m_row < m_list->rows(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list->window(); }
    void setText(QAccessible::Text, const QString&) override { }

protected:
    QModelIndex index() const { return m_view->model()->index(m_row, 0); }
    QList<Part> parts() const { return m_view->partsOf(index()); }
    bool current() const { return m_view->hasFocus() && m_view->currentIndex() == index(); }
    QRect onScreen(const QRect& inViewport) const
    {
        return QRect(m_view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }
    static QString actionOf(const Part& part)
    {
        if (!part.actionable())
            return {};
        return part.role == QAccessible::CheckBox ? QAccessibleActionInterface::toggleAction()
                                                  : QAccessibleActionInterface::pressAction();
    }

    ListInterface* m_list;
    QPointer<PaintedListView> m_view;
    int m_row;
};

// A part is found by its place among the row's parts, which the row's data
// may change (a reply given takes its button away): each call reads it anew.
class PartInterface : public InRow, public QAccessibleActionInterface
{
public:
    PartInterface(ListInterface* list, RowInterface* row, int rowNumber, int place)
        : InRow(list, rowNumber)
        , m_parent(row)
        , m_place(place)
    { }

    bool isValid() const override { return InRow::isValid() && m_place < parts().size(); }
    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QAccessible::Role role() const override { return part().role; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? part().name : QString();
    }
    QAccessible::State state() const override
    {
        const Part shown = part();
        QAccessible::State state;
        state.focusable = shown.actionable();
        state.focused = shown.actionable() && current() && m_view->focusedPart() == shown.id;
        if (shown.role == QAccessible::CheckBox) {
            state.checkable = true;
            state.checked = shown.checked;
        }
        return state;
    }
    QRect rect() const override { return onScreen(part().rect); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && part().actionable()
            ? static_cast<QAccessibleActionInterface*>(this)
            : nullptr;
    }
    QStringList actionNames() const override
    {
        const QString action = actionOf(part());
        return action.isEmpty() ? QStringList {} : QStringList { action };
    }
    void doAction(const QString& name) override
    {
        if (actionNames().contains(name))
            m_view->activatePart(index(), part().id);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    Part part() const
    {
        const QList<Part> shown = parts();
        return m_place < shown.size() ? shown[m_place] : Part {};
    }

    RowInterface* m_parent;
    int m_place;
};

class RowInterface : public InRow, public QAccessibleActionInterface
{
public:
    RowInterface(ListInterface* list, int row)
        : InRow(list, row)
    { }

    QAccessibleInterface* parent() const override { return m_list; }
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int place) const override
    {
        return m_parts.child(place, childCount(),
            [&] { return new PartInterface(m_list, const_cast<RowInterface*>(this), m_row, place); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return m_parts.placeOf(child, childCount());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QList<Part> shown = parts();
        for (int place = 0; place < shown.size(); ++place)
            if (shown[place].actionable() && onScreen(shown[place].rect).contains(x, y))
                return child(place);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const int focused = m_view->focusedPart();
        if (!current() || focused == PaintedRowDelegate::NoPart)
            return nullptr;
        const QList<Part> shown = parts();
        for (int place = 0; place < shown.size(); ++place)
            if (shown[place].id == focused)
                return child(place);
        return nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return m_view->rowDelegate().rowName(index());
        if (kind == QAccessible::Description)
            return m_view->rowDelegate().rowDescription(index());
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = current() && m_view->focusedPart() == PaintedRowDelegate::NoPart;
        if (const Part action = rowAction(); action.role == QAccessible::CheckBox) {
            state.checkable = true;
            state.checked = action.checked;
        }
        return state;
    }
    QRect rect() const override { return onScreen(m_view->visualRect(index())); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override
    {
        const QString action = actionOf(rowAction());
        return action.isEmpty() ? QStringList {} : QStringList { action };
    }
    void doAction(const QString& name) override
    {
        if (actionNames().contains(name))
            m_view->activatePart(index(), rowAction().id);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    Part rowAction() const
    {
        const int id = m_view->rowDelegate().rowAction(index());
        for (const Part& part : parts())
            if (part.id == id && id != PaintedRowDelegate::NoPart)
                return part;
        return Part::text({}, {});
    }

    mutable AccessibleChildCache m_parts;
};

QAccessibleInterface* PartInterface::parent() const
{
    return m_parent;
}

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
    const QPoint inViewport = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(inViewport);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ListInterface::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    if (!view()->hasFocus() || !current.isValid())
        return nullptr;
    QAccessibleInterface* row = child(current.row());
    if (QAccessibleInterface* part = row ? row->focusChild() : nullptr)
        return part;
    return row;
}

} // namespace

QAccessibleInterface* PaintedListAccessible::factory(const QString& className, QObject* object)
{
    if (className == u"PaintedListView" && object && object->isWidgetType())
        return new ListInterface(static_cast<PaintedListView*>(object));
    return nullptr;
}
