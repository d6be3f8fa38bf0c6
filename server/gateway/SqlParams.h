#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <optional>
#include <vector>

// Values of one statement, bound as text parameters: outside input reaches
// the database only through these, never through the SQL text.
class SqlParams
{
public:
    // Adds a value and returns its placeholder ("$3"). type 0 lets the server
    // infer it from the placeholder's use.
    QString add(std::optional<QByteArray> value, Oid type = 0);

    int count() const { return int(m_values.size()); }
    const Oid* types() const { return m_types.data(); }
    std::vector<const char*> pointers() const;
    std::vector<int> lengths() const;

private:
    std::vector<std::optional<QByteArray>> m_values;
    std::vector<Oid> m_types;
};
