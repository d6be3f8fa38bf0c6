#pragma once

#include <QDateTime>
#include <QLatin1StringView>
#include <QStringView>

#include <optional>

// The times a pulled row holds, read by the names of their columns as its
// table states them (SyncedTable::editTime, "deleted_at"), so that the
// engine, not a domain, says which field a pull weighs.
namespace RowTimes {

// Visits a row's columns for the time in the one it is after.
class TimeReader
{
public:
    explicit TimeReader(QStringView wanted)
        : m_wanted(wanted)
    { }

    void operator()(const char* name, const QDateTime& value)
    {
        if (value.isValid() && m_wanted == QLatin1StringView(name))
            m_found = value;
    }
    void operator()(const char* name, const std::optional<QDateTime>& value)
    {
        if (value && value->isValid() && m_wanted == QLatin1StringView(name))
            m_found = value;
    }
    template <typename T>
    void operator()(const char*, const T&)
    { }

    std::optional<QDateTime> found() const { return m_found; }

private:
    QStringView m_wanted;
    std::optional<QDateTime> m_found;
};

// The row's time in `column`; none where the row has no such column or it
// holds none.
template <typename Row>
std::optional<QDateTime> of(const Row& row, QStringView column)
{
    if (column.isEmpty())
        return std::nullopt;
    TimeReader reader(column);
    Row::visit(row, reader);
    return reader.found();
}

// The row's removal time: its "deleted_at", for a table whose rows carry it.
template <typename Row>
std::optional<QDateTime> removalOf(const Row& row)
{
    return of(row, u"deleted_at");
}

} // namespace RowTimes
