#pragma once

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QHash>
#include <QList>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalTask;

// What the calendar and Auto-Schedule All test first of every record of a
// list, read into one compact table: the instant it shows at, whether it
// repeats and whether it has steps. A week's build looks at every record in
// the store, and most of its time went into reading these from the records
// themselves, each spread over the heap; the table is read instead. It is
// brought up to date through the context's write journal by the records
// written since it was read, so an entry always answers as its record would.
// A list whose records are not all of one context is read again each time.
template <typename Record>
class ScheduleColumn
{
public:
    struct Entry
    {
        Record* record = nullptr;
        // The instant of its start date, else of its target date, in milliseconds.
        std::optional<qint64> at;
        bool repeats = false;
        bool hasSteps = false;
    };

    // The entries of `records`, in their order.
    const std::vector<Entry>& of(const QList<Record*>& records)
    {
        if (!isOf(records) || !catchUp())
            read(records);
        return m_entries;
    }

private:
    static Entry entryOf(Record* record)
    {
        return { record, record->startOrTargetMsecs(), record->repeatsEnabled().value_or(false),
            record->hasSteps() };
    }

    // The records themselves are compared, not the list's data: a list
    // cleared and filled again in place keeps its data and its size.
    // Their addresses lie side by side, so this reads no record.
    bool isOf(const QList<Record*>& records) const
    {
        if (!m_context || records.size() != qsizetype(m_entries.size()))
            return false;
        for (qsizetype i = 0; i < records.size(); ++i)
            if (m_entries[std::size_t(i)].record != records[i])
                return false;
        return true;
    }

    void read(const QList<Record*>& records)
    {
        m_positions.clear();
        m_lastWritten.clear();
        m_context = records.isEmpty() ? nullptr : records.front()->modelContext();
        m_position = m_context ? m_context->writePosition() : 0;
        m_entries.clear();
        m_entries.reserve(std::size_t(records.size()));
        for (Record* record : records) {
            if (record->modelContext() != m_context)
                m_context = nullptr;
            m_entries.push_back(entryOf(record));
        }
    }

    // False when the writes since are no longer known, or a record is listed twice.
    bool catchUp()
    {
        auto written = m_context->writtenSince(Record::entityDescription(), m_position);
        if (!written)
            return false;
        m_position = m_context->writePosition();
        if (written->empty() && m_lastWritten.empty())
            return true;
        if (m_positions.isEmpty() && !indexPositions())
            return false;
        // The records of the last catch-up are read again: an observer told
        // before a write took place may have asked for the table in between.
        std::vector<const PersistentModel*> stale = std::exchange(m_lastWritten, *written);
        stale.insert(stale.end(), written->cbegin(), written->cend());
        for (const PersistentModel* object : stale) {
            if (const auto found = m_positions.constFind(object); found != m_positions.cend())
                m_entries[std::size_t(*found)] = entryOf(m_entries[std::size_t(*found)].record);
        }
        return true;
    }

    bool indexPositions()
    {
        m_positions.reserve(qsizetype(m_entries.size()));
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_positions.insert(m_entries[i].record, qsizetype(i));
        return m_positions.size() == qsizetype(m_entries.size());
    }

    ModelContext* m_context = nullptr;
    qint64 m_position = 0;
    std::vector<Entry> m_entries;
    // Made on the first catch-up: a table read once and never written to needs none.
    QHash<const PersistentModel*, qsizetype> m_positions;
    std::vector<const PersistentModel*> m_lastWritten;
};

// The tables of the four dated kinds, for CalendarSources.
using ScheduleColumns = std::tuple<ScheduleColumn<LocalGoal>, ScheduleColumn<LocalTask>,
    ScheduleColumn<LocalEvent>, ScheduleColumn<LocalAppointment>>;
