#include "StepListAccessible.h"

#include "StepListView.h"

#include "Veyrune/Detail/State/StepListModel.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

using Part = StepRowDelegate::Part;

// The row's parts, in reading order; the title has no button of its own.
constexpr Part ChildParts[] = { Part::tick, Part::none, Part::dueDate, Part::remove };
constexpr int ChildCount = int(std::size(ChildParts));

class RowInterface;

class ListInterface : public QAccessibleWidget
{
public:
    explicit ListInterface(StepListView* view)
        : QAccessibleWidget(view, QAccessible::List)
    { }
    ~ListInterface() override
    {
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    StepListView* view() const { return static_cast<StepListView*>(widget()); }
    int rows() const { return view()->model() ? view()->model()->rowCount() : 0; }

    int childCount() const override { return rows(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    mutable QHash<int, QAccessible::Id> m_rows;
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
    QString title() const { return index().data(Qt::DisplayRole).toString(); }
    QString due() const { return index().data(StepListModel::DueTextRole).toString(); }
    bool done() const { return index().data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked; }
    QRect onScreen(const QRect& inViewport) const
    {
        return QRect(m_view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }
    void act(Part part) const { m_view->activatePart(index(), part); }

    ListInterface* m_list;
    QPointer<StepListView> m_view;
    int m_row;
};

class PartInterface : public InRow, public QAccessibleActionInterface
{
public:
    PartInterface(ListInterface* list, RowInterface* row, int rowNumber, Part part)
        : InRow(list, rowNumber)
        , m_parent(row)
        , m_part(part)
    { }

    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QAccessible::Role role() const override
    {
        switch (m_part) {
        case Part::tick:
            return QAccessible::CheckBox;
        case Part::none:
            return QAccessible::StaticText;
        case Part::dueDate:
        case Part::remove:
            break;
        }
        return QAccessible::PushButton;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return {};
        switch (m_part) {
        case Part::tick:
        case Part::none:
            return title();
        case Part::dueDate:
            return due().isEmpty() ? StepRowDelegate::nameOf(m_part)
                                   : StepRowDelegate::nameOf(m_part) + QStringLiteral(", ") + due();
        case Part::remove:
            break;
        }
        return StepRowDelegate::nameOf(m_part);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (m_part == Part::tick) {
            state.checkable = true;
            state.checked = done();
        }
        return state;
    }

    QRect rect() const override
    {
        const QRect row = m_view->visualRect(index());
        return onScreen(m_part == Part::none ? row : m_view->partRect(index(), m_part));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && m_part != Part::none
            ? static_cast<QAccessibleActionInterface*>(this)
            : nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_part == Part::none)
            return {};
        return { m_part == Part::tick ? toggleAction() : pressAction() };
    }
    void doAction(const QString& name) override
    {
        if (actionNames().contains(name))
            act(m_part);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    RowInterface* m_parent;
    Part m_part;
};

class RowInterface : public InRow, public QAccessibleActionInterface
{
public:
    RowInterface(ListInterface* list, int row)
        : InRow(list, row)
    { }
    ~RowInterface() override
    {
        for (const QAccessible::Id id : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* parent() const override { return m_list; }
    int childCount() const override { return ChildCount; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= ChildCount)
            return nullptr;
        if (!m_parts.contains(index)) {
            auto* made = new PartInterface(
                m_list, const_cast<RowInterface*>(this), m_row, ChildParts[std::size_t(index)]);
            m_parts.insert(index, QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(m_parts.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < ChildCount; ++i)
            if (ChildParts[std::size_t(i)] != Part::none && child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return title();
        if (kind == QAccessible::Description)
            return due();
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.checkable = true;
        state.checked = done();
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        return state;
    }
    QRect rect() const override { return onScreen(m_view->visualRect(index())); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return { toggleAction() }; }
    void doAction(const QString& name) override
    {
        if (name == toggleAction())
            act(Part::tick);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return name == toggleAction() ? QStringList { QStringLiteral("Space") } : QStringList {};
    }

private:
    mutable QHash<int, QAccessible::Id> m_parts;
};

QAccessibleInterface* PartInterface::parent() const
{
    return m_parent;
}

QAccessibleInterface* ListInterface::child(int index) const
{
    if (index < 0 || index >= rows())
        return nullptr;
    if (!m_rows.contains(index)) {
        auto* made = new RowInterface(const_cast<ListInterface*>(this), index);
        m_rows.insert(index, QAccessible::registerAccessibleInterface(made));
    }
    return QAccessible::accessibleInterface(m_rows.value(index));
}

int ListInterface::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    return -1;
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
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

} // namespace

QAccessibleInterface* StepListAccessible::factory(const QString& className, QObject* object)
{
    if (className == u"StepListView" && object && object->isWidgetType())
        return new ListInterface(static_cast<StepListView*>(object));
    return nullptr;
}
