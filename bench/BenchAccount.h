#pragma once

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QJsonArray>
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

    // Upserts rows into a table as this account, in batches of 2,000, the way
    // another device of the account would have written them. Answers why it failed.
    QString upload(const QString& table, const QJsonArray& rows) const;

    // Refreshes the planner's statistics after a bulk load, so the runs
    // measure the plans a settled database uses. Answers why it failed.
    static QString analyze();
    // Deletes the account and, by the tables' cascades, every row it owns:
    // benchmark runs leave nothing behind that would slow the next one.
    void remove() const;
};
