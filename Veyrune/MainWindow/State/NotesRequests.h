#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QHash>
#include <QObject>
#include <QUuid>

#include <optional>

// The requests to show an item's notes in the detail column, one per kind
// with notes; the column shows them in front of every selection and withdraws
// the ones it does not show. Main thread only.
class NotesRequests : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    std::optional<QUuid> of(ItemKind kind) const { return m_requests.value(kind); }
    void open(ItemKind kind, const QUuid& id);
    void close(ItemKind kind);
    // Withdraws every request.
    void closeAll();
    bool anyOpen() const;

Q_SIGNALS:
    void changed(ItemKind kind);

private:
    void set(ItemKind kind, std::optional<QUuid> id);

    QHash<ItemKind, std::optional<QUuid>> m_requests;
};
