#pragma once

#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendError.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class PersistentModel;

// One row of an upload: its JSON, the model it was built from (none for link
// rows, which carry no upload state) and the model's change time at that moment.
struct PushRow
{
    QJsonObject json;
    PersistentModel* model = nullptr;
    QDateTime updatedAt;
};

struct PushOutcome
{
    int sent = 0;
    std::optional<BackendError> error;
    // The models whose rows the server took (or refused, when settled) and that
    // did not change while the request was under way.
    QList<PersistentModel*> confirmed;
};

// How one table goes up; every domain's push sends each of its tables
// through one. One row per conflict key (the newest wins), one upsert, and on
// success the upload state cleared only on the rows that were sent and have
// not changed since. A failure is logged with the stage's literal and leaves
// every row as it was; the caller goes on with its next table.
//
// Extension points: `confirm` for models whose upload state is more than the
// pending flag, `settleRefusedRows` for tables whose rows another user may own.
struct PushStage
{
    PushStage(QString table, QString onConflict, QString failureLine)
        : table(std::move(table))
        , onConflict(std::move(onConflict))
        , failureLine(std::move(failureLine))
    { }

    QString table;
    // The upsert's conflict target; empty means the table's primary key "id".
    QString onConflict;
    // The log line's literal, "[Sync][ERROR] Upsert notes:".
    QString failureLine;
    // Rows the server refuses under row-level security ("42501") are settled
    // as if stored, so that a row the user may not write is not sent forever.
    bool settleRefusedRows = false;
    // What a confirmed row's model gets; by default its pending flag is cleared.
    std::function<void(PersistentModel&)> confirm;

    QCoro::Task<PushOutcome> run(SyncContext& context, QList<PushRow> rows) const;

    // Keeps one row per conflict key, the newest by change time (the first on a tie).
    static QList<PushRow> onePerConflictKey(const QList<PushRow>& rows, const QString& onConflict);

    template <typename Model, typename Record>
    static PushRow rowOf(Model& model, const Record& record)
    {
        return { record.toJson(), &model, model.updatedAt() };
    }
};
