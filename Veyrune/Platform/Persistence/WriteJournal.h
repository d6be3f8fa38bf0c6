#pragma once

#include <QHash>

#include <optional>
#include <utility>
#include <vector>

class EntityDescription;
class PersistentModel;

// The objects written (inserted and removed ones too), model by model, in the
// order of their writes, so that a view made from many objects (the calendar's
// dates of every record, the reminders armed from them) is brought up to date
// by the few written since it was made instead of reading them all again. Only
// the latest writes of each model are kept; a view older is made again.
class WriteJournal
{
public:
    // Where the writes stand: every later write comes after it.
    qint64 position() const
    {
        // A write after this answer is news to the one who asked, whichever object it is.
        m_lastNoted = nullptr;
        return m_position;
    }
    // A value or a list of the object is about to change, or it comes or goes.
    void note(const PersistentModel* object);
    // Any object may have changed in ways not noted one by one (a rollback
    // put back saved values and unread lists): nothing before now is known.
    void forgetAll();
    // The objects of the model written after `position`, oldest write first
    // (an object written twice comes twice); none when those writes are no
    // longer known.
    std::optional<std::vector<const PersistentModel*>> writtenSince(
        const EntityDescription& entity, qint64 position) const;

private:
    struct Writes
    {
        // Every write of the model after this position is in `list`.
        qint64 knownAfter = 0;
        std::vector<std::pair<qint64, const PersistentModel*>> list;
    };
    // A sync writes tens of thousands of rows: beyond this a view is cheaper made again.
    static constexpr std::size_t Kept = 4096;

    qint64 m_position = 0;
    qint64 m_knownAfter = 0;
    // A model's setters and a sync's row write one object several times in
    // a row: only the first of such a run is noted, until someone asks
    // where the writes stand or what was written.
    mutable const PersistentModel* m_lastNoted = nullptr;
    QHash<const EntityDescription*, Writes> m_writes;
};
