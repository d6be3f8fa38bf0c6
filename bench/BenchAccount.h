#pragma once

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QString>
#include <QUuid>

#include <memory>

// A fresh user on the local backend that the environment names, signed in on a
// client of its own; `error` says why there is none.
struct BenchAccount
{
    std::unique_ptr<BackendClient> client;
    QUuid userId;
    QString error;

    static BenchAccount signUp();

    // Refreshes the planner's statistics after a bulk load, so the runs
    // measure the plans a settled database uses. Answers why it failed.
    static QString analyze();
    // Deletes the account and, by the tables' cascades, every row it owns:
    // benchmark runs leave nothing behind that would slow the next one.
    void remove() const;
};
