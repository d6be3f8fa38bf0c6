#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

// Which items' completion button shows as pressed: a goal's or task's button
// pressed stays so until the selection of its kind moves off the item, which
// the main window's state tells it. Main thread only.
class PressedCompletions : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void press(ItemKind kind, const QUuid& id);
    bool isPressed(ItemKind kind, const QUuid& id) const;
    // The selection of that kind moved off the item.
    void release(ItemKind kind, const QUuid& id);

Q_SIGNALS:
    // A button newly shows as pressed.
    void pressed();

private:
    QHash<ItemKind, QSet<QUuid>> m_pressed;
};
