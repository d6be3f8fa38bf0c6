#pragma once

#include "CardContent.h"

#include "Veyrune/Models/ItemKind.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <optional>

class PersistentModel;

// Cards that a kind's own screen brings in place of the one the sidebar
// draws for that kind, registered as detail screens register with the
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
