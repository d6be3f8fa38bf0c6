#pragma once

#include "Veyrune/MenuBar/State/MenuBarIndex.h"
#include "Veyrune/MenuBar/State/TimeBlockRow.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

class ModelContext;

// What the dropdown looks up, read from the store at the first look after a
// change (so a start and the saves meanwhile read nothing): the blocks, the
// items they point at, and the starts of the dated items ahead of which the
// free time ends.
class MenuBarRows
{
public:
    struct Rows
    {
        QList<TimeBlockRow> blocks;
        MenuBarIndex index;
        // The live events' and appointments' starts, by kind.
        QHash<ItemKind, QList<std::optional<QDateTime>>> datedStarts;
    };

    explicit MenuBarRows(ModelContext& context);

    const Rows& rows() const;
    // The store is read again at the next look.
    void forget() { m_rows.reset(); }

private:
    ModelContext& m_context;
    mutable std::optional<Rows> m_rows;
};
