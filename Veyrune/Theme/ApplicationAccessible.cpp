#include "ApplicationAccessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// A popup whose node names the application as its parent.
bool isApplicationsPopup(const QWidget& window)
{
    if (!window.isWindow() || window.windowType() != Qt::Popup)
        return false;
    const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&window));
    const QAccessibleInterface* parent = face ? face->parent() : nullptr;
    return parent && parent->object() == qApp;
}

QList<QWidget*> openPopups()
{
    QList<QWidget*> popups;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && isApplicationsPopup(*window))
            popups.append(window);
    return popups;
}

// A screen reader keeps the tree it has walked and changes it only as the
// program announces: Qt says that a popup shows, which the bus tells as a
// state of the popup alone, so a reader that never saw it never finds it.
// Each of the application's popups joins its children when it shows (the bus
// tells the application's new child and where it lists it) and leaves them
// when it hides, as an object created and destroyed.
class PopupAnnouncer final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()
            && isApplicationsPopup(*static_cast<QWidget*>(watched))) {
            QAccessibleEvent announcement(
                watched, type == QEvent::Show ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&announcement);
        }
        return false;
    }
};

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
        qApp->installEventFilter(new PopupAnnouncer(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ApplicationAccessible
