#pragma once

#include "Veyrune/Sync/Domains/ReminderArming.h"

#include <QList>
#include <QUuid>

// The notification manager as screens reach it, recording instead of
// scheduling: which reminders were armed again from which records, and
// which items' reminders were withdrawn.
class FakeReminders : public ReminderArming
{
public:
    struct Armed
    {
        ItemKind kind;
        QUuid id;
        bool operator==(const Armed&) const = default;
    };

    void notifyNoteAdded(const QUuid&, const std::optional<QString>&, const QString&, const ItemRef&) override
    { }
    void armReminder(ItemKind kind, const QUuid& recordId) override { m_armed.append({ kind, recordId }); }
    void withdrawReminder(ItemKind kind, const QUuid& itemId) override
    {
        m_withdrawn.append({ kind, itemId });
    }

    // By record id.
    const QList<Armed>& armed() const { return m_armed; }
    // By item id.
    const QList<Armed>& withdrawn() const { return m_withdrawn; }

private:
    QList<Armed> m_armed;
    QList<Armed> m_withdrawn;
};
