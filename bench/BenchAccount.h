#pragma once

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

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

    // A request to the REST surface as this account, with no client library
    // in between: the bare baselines measure the server and the wire alone.
    QNetworkRequest restRequest(const QString& pathAndQuery) const;
    // Upserts a JSON body into a table over bare HTTP; answers whether it was taken.
    bool bareUpsert(QNetworkAccessManager& network, const QString& table, const QByteArray& body) const;

    // Refreshes the planner's statistics after a bulk load, so the runs
    // measure the plans a settled database uses. Answers why it failed.
    static QString analyze();
    // Deletes the account and, by the tables' cascades, every row it owns:
    // benchmark runs leave nothing behind that would slow the next one.
    void remove() const;
};

// Waits for a bare request's answer: its body, or none when it failed.
std::optional<QByteArray> awaitBody(QNetworkReply* reply);

// A benchmark whose setup failed (no backend, no account, rows not loaded)
// is skipped with the reason, instead of measuring nothing.
bool skippedFor(benchmark::State& state, const QString& setupError);
