#pragma once

#include "CardContent.h"

#include "Veyrune/Models/ItemKind.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <optional>

class PersistentModel;

// The cards of the kinds whose own screens bring them. The sidebar draws the
// goals', tasks', events', appointments' and odysseys' cards itself; the
// habit and reminder rows show a plain card until the habit and reminder
// screens register theirs here, as their detail screens register with the
// detail column.
class SidebarCards
{
public:
    // What the row of that item shows now; the item is of the registered kind.
    using Maker = std::function<CardContent(const PersistentModel& item, const QDateTime& now)>;

    void set(ItemKind kind, Maker maker);
    // The registered card of the item; none when its kind registered none.
    std::optional<CardContent> cardOf(ItemKind kind, const PersistentModel& item, const QDateTime& now) const;

private:
    QHash<ItemKind, Maker> m_makers;
};
