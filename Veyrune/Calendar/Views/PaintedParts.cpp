#include "PaintedParts.h"

#include "Veyrune/Theme/AccessibleChildCache.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

PaintedParts* partsOf(QWidget* widget)
{
    return dynamic_cast<PaintedParts*>(widget);
}

// One painted part, read live from its widget: a layout change renames and moves it.
class PartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PartAccessible(QWidget* widget, int index)
        : m_widget(widget)
        , m_index(index)
    { }

    bool isValid() const override { return m_widget && m_index < partsOf(m_widget)->partCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? partsOf(m_widget)->partName(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = partsOf(m_widget)->partRect(m_index);
        return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || !m_widget->isVisible();
        if (state.invisible)
            return state;
        // A block scrolled out of the grid's view is not showing.
        state.offscreen = !m_widget->visibleRegion().intersects(partsOf(m_widget)->partRect(m_index));
        // Where the keyboard walks the parts (the time grid), each is a stop of it.
        state.focusable = (m_widget->focusPolicy() & Qt::TabFocus) != 0;
        state.focused = m_widget->hasFocus() && partsOf(m_widget)->focusedPart() == m_index;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return { pressAction() }; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && isValid())
            partsOf(m_widget)->activatePart(m_index);
    }

private:
    QPointer<QWidget> m_widget;
    int m_index;
};

// The widget, with one accessible child per painted part, made once per index.
class PartsAccessible final : public QAccessibleWidget
{
public:
    explicit PartsAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Pane)
    { }

    int childCount() const override { return partsOf(widget())->partCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return m_children.child(index, childCount(), [&] { return new PartAccessible(widget(), index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return m_children.placeOf(child, childCount());
    }

private:
    mutable AccessibleChildCache m_children;
};

QAccessibleInterface* partsFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && partsOf(widget) ? new PartsAccessible(widget) : nullptr;
}

} // namespace

PaintedParts::PaintedParts()
{
    static const bool installed = [] {
        QAccessible::installFactory(partsFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void PaintedParts::announceFocus(QWidget& widget, int index)
{
    QAccessibleEvent focused(&widget, QAccessible::Focus);
    focused.setChild(index);
    QAccessible::updateAccessibility(&focused);
}

void PaintedParts::paintFocusRing(QPainter& painter, const QPalette& palette, const QRectF& part)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VeyruneStyle::focusRing(palette), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(part.adjusted(-1, -1, 1, 1), 5, 5);
    painter.restore();
}
