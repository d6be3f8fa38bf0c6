#pragma once

#include "AppRef.h"

#include <QList>
#include <QString>

#include <optional>

class DetailItem;

// One item's linked applications, whatever its kind; ItemAppsOf implements
// it over a kind's app reference model.
class ItemApps
{
public:
    virtual ~ItemApps() = default;
    // The item's references in the store's order.
    virtual QList<AppRef> apps() = 0;
    // Whether a reference may be made now: a kind whose references are made
    // in the signed-in user's name makes none while nobody is signed in.
    virtual bool canAdd() = 0;
    // A new reference ("previous" position, pending), linked to the item.
    virtual AppRef add(DetailItem& item, const QString& name, const QString& path,
        const std::optional<QString>& bundleIdentifier)
        = 0;
};
