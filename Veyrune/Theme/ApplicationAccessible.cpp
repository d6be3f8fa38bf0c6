#include "ApplicationAccessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QWidget>

namespace {

// Shown popups whose node names the application as its parent.
QList<QWidget*> openPopups()
{
    QList<QWidget*> popups;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() != Qt::Popup || !window->isVisible())
            continue;
        const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        const QAccessibleInterface* parent = face ? face->parent() : nullptr;
        if (parent && parent->object() == qApp)
            popups.append(window);
    }
    return popups;
}

class Application final : public QAccessibleApplication
{
public:
    int childCount() const override { return windowCount() + int(openPopups().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const int windows = windowCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QList<QWidget*> popups = openPopups();
        const qsizetype popup = index - windows;
        return popup < popups.size() ? QAccessible::queryAccessibleInterface(popups.at(popup)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (const int window = QAccessibleApplication::indexOfChild(child); window >= 0)
            return window;
        const qsizetype popup = child ? openPopups().indexOf(qobject_cast<QWidget*>(child->object())) : -1;
        return popup < 0 ? -1 : windowCount() + int(popup);
    }

private:
    int windowCount() const { return QAccessibleApplication::childCount(); }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (object == qApp && className == QLatin1String(object->metaObject()->className()))
        return new Application;
    return nullptr;
}

} // namespace

namespace ApplicationAccessible {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ApplicationAccessible
