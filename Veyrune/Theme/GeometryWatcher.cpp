#include "GeometryWatcher.h"

#include <QEvent>

GeometryWatcher::GeometryWatcher(std::function<void()> changed, QObject* parent)
    : QObject(parent)
    , m_changed(std::move(changed))
{ }

void GeometryWatcher::watch(QWidget* widget)
{
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = widget;
    if (m_widget)
        m_widget->installEventFilter(this);
}

bool GeometryWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            m_changed();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
