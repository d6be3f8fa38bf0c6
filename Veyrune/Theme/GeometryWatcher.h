#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Calls back whenever one widget moves, resizes, shows or hides: what an
// overlay that keeps itself around another widget needs to hear.
class GeometryWatcher : public QObject
{
public:
    GeometryWatcher(std::function<void()> changed, QObject* parent);

    // Stops watching the widget before; none watches nothing.
    void watch(QWidget* widget);
    QWidget* watched() const { return m_widget; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_changed;
    QPointer<QWidget> m_widget;
};
