#pragma once

#include "Veyrune/Platform/Backend/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QUuid>

#include <optional>

class BackendClient;
class SyncWatermark;

// The one question a pull asks before any read: which synced tables hold rows
// changed at or after the pull's watermark, and the horizon the pull may store
// as its next watermark once its reads arrived whole (see the
// sync_change_order migration). A table the answer names false has nothing
// for any read of it bounded by the watermark, so a quiet sync sends this
// request alone. Without an answer (the question failed) every read goes out
// and no watermark moves.
class SyncChanges
{
public:
    // Nothing asked: every read goes out, and there is no horizon.
    SyncChanges() = default;

    // Asks the server; with no `since` (a full pull) only the horizon.
    static QCoro::Task<SyncChanges> ask(
        BackendClient& client, std::optional<qint64> since, QUuid userId, CancellationToken cancel);

    // The stamp below which every row that will ever be visible was visible
    // to the reads sent after the answer; none without an answer.
    std::optional<qint64> horizon() const { return m_horizon; }

    // Moves a domain's own watermark to the horizon once the domain's reads
    // arrived whole; without a horizon it stays.
    void advance(SyncWatermark& watermark) const;
    // advance() with the next save of the store (see SyncWatermark::stage()).
    void stage(SyncWatermark& watermark) const;

    // Whether a read of `table` bounded by the watermark asked with may return rows.
    bool mayHaveRows(QLatin1StringView table) const;
    // The same for a read bounded by a watermark of its own: only a bound at
    // or past the one asked with can take the answer.
    bool mayHaveRowsSince(QLatin1StringView table, std::optional<qint64> since) const;
    // The user's own rows of `table` changed since `since`, every column in
    // stamp order, when the answer carries them (a small change of a table
    // the server carries): a read of the same rows need not go out. Only a
    // pull bounded by the watermark asked with can take them.
    std::optional<QJsonArray> carriedRows(QLatin1StringView table, std::optional<qint64> since) const;

private:
    SyncChanges(std::optional<QJsonObject> answer, std::optional<qint64> since, qint64 horizon);

    std::optional<QJsonObject> m_answer;
    std::optional<qint64> m_since;
    std::optional<qint64> m_horizon;
};
