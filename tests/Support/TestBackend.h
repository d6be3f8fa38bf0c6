#pragma once

#include <QString>

// The local backend that ./test starts (scripts/backend) and announces through
// the environment. Tests that need it call TestBackend::require().
struct TestBackend
{
    QString url; // gateway base URL, "http://127.0.0.1:PORT"
    QString anonKey; // public API key (JWT, role anon)
    QString jwtSecret; // signing secret, for tests that forge or tamper with tokens
    QString databaseUrl; // libpq connection string of the cluster's superuser

    // The running backend, or a test failure naming how to start one.
    static const TestBackend& require();
    static bool available();
};
