#pragma once

#include "ItemKind.h"

#include <QUuid>

// An item of any kind, named by its kind and id: what a place that serves
// every kind keeps of the item it acts on.
struct ItemRef
{
    ItemKind kind = ItemKind::goal;
    QUuid id;

    friend bool operator==(const ItemRef&, const ItemRef&) = default;
};
