#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <memory>
#include <string_view>

// One statement's outcome from libpq, owned.
class PgResult
{
public:
    explicit PgResult(PGresult* result);

    bool ok() const;
    int rows() const;
    bool isNull(int row, int column) const;
    QByteArray bytes(int row, int column) const;
    QString text(int row, int column) const;
    int columns() const;
    QByteArray columnName(int column) const;
    Oid columnType(int column) const;
    // The value's bytes in place, valid while this result lives. Inline: a
    // pull reads hundreds of thousands of values.
    std::string_view view(int row, int column) const
    {
        return std::string_view(
            PQgetvalue(m_result.get(), row, column), size_t(PQgetlength(m_result.get(), row, column)));
    }

    QString sqlState() const;
    QString message() const;
    QString detail() const;
    QString hint() const;

private:
    QString field(int code) const;

    std::unique_ptr<PGresult, decltype(&PQclear)> m_result;
};
