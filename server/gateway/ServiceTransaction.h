#pragma once

#include "PgConnection.h"

// A transaction on a service connection: rolled back unless committed, and
// every failed statement throws a 500-class ApiError for the caller's shape.
class ServiceTransaction
{
public:
    explicit ServiceTransaction(PgConnection& connection);
    ~ServiceTransaction();
    ServiceTransaction(const ServiceTransaction&) = delete;
    ServiceTransaction& operator=(const ServiceTransaction&) = delete;

    PgResult exec(const QString& sql, const SqlParams& params);
    void commit();

    // Runs one statement in a transaction of its own and commits it.
    static PgResult run(PgConnection& connection, const QString& sql, const SqlParams& params);

private:
    PgConnection& m_connection;
    bool m_open = true;
};
