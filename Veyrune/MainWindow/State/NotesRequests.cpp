#include "NotesRequests.h"

void NotesRequests::open(ItemKind kind, const QUuid& id)
{
    set(kind, id);
}

void NotesRequests::close(ItemKind kind)
{
    set(kind, std::nullopt);
}

void NotesRequests::closeAll()
{
    for (ItemKind kind : ItemKinds::withNotes())
        close(kind);
}

bool NotesRequests::anyOpen() const
{
    for (ItemKind kind : ItemKinds::withNotes()) {
        if (of(kind))
            return true;
    }
    return false;
}

void NotesRequests::set(ItemKind kind, std::optional<QUuid> id)
{
    if (of(kind) == id)
        return;
    m_requests.insert(kind, id);
    Q_EMIT changed(kind);
}
