#pragma once

#include "RecordFields.h"
#include "SyncContext.h"
#include "SyncedTable.h"

#include "Veyrune/Backend/RecordCoding.h"

#include "Veyrune/Platform/Backend/BackendError.h"
#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Platform/Persistence/ChangeRecord.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <optional>

class EntityDescription;
class PersistentModel;

// A few columns of a row, as values: the ones a conflict target and the log
// lines name, read back from a row the push built. They are kept as they are
// and put in JSON's terms only when asked for: most rows are never asked.
class PushRowKeys
{
public:
    // Undefined for a column not kept, null for an empty one.
    QJsonValue value(QLatin1StringView column) const;
    // The column read as an id; none when it is not kept or empty.
    std::optional<QUuid> uuid(QLatin1StringView column) const;

    // As a record visitor: keeps the picked columns.
    template <typename T>
    void operator()(const char* column, const T& field)
    {
        if (picked().contains(column))
            m_values.append({ column, stored(field) });
    }

private:
    static const RecordFields::ColumnNames& picked();
    template <typename T>
    static QVariant stored(const T& field)
    {
        return QVariant::fromValue(field);
    }
    // No picked column is a map.
    static QVariant stored(const RecordCoding::StringMap&) { return {}; }
    template <typename T>
    static QVariant stored(const std::optional<T>& field)
    {
        return field ? stored(*field) : QVariant::fromValue(nullptr);
    }
    const QVariant* find(QLatin1StringView column) const;

    QList<std::pair<const char*, QVariant>> m_values;
};

// One row of an upload: its JSON text, a few of its columns as values, the
// model it was built from, the model's change time at that moment and the
// change record it answers (none for a row found by the pending sweep alone).
struct PushRow
{
    QByteArray text;
    PushRowKeys keys;
    PersistentModel* model = nullptr;
    QDateTime updatedAt;
    std::optional<ChangeRecord> record;
    // The columns whose texts were longer than the server keeps: `text`
    // holds their starts, up to their limits.
    QList<const char*> cut;

    // The row of `record`; `model` may be none (a direct upsert). Columns in
    // `leftOut` are not sent: the server keeps its own value (a creation time
    // the model does not hold).
    template <typename Record>
    static PushRow of(const Record& record, PersistentModel* model, QDateTime updatedAt,
        std::optional<ChangeRecord> change = {}, const RecordFields::ColumnNames* leftOut = nullptr)
    {
        PushRowKeys keys;
        Record::visit(record, keys);
        RecordCoding::JsonTextWriter writer;
        auto sent = [&](const char* column, const auto& field) {
            if (!leftOut || !leftOut->contains(column))
                writer(column, field);
        };
        Record::visit(record, sent);
        QList<const char*> cut = writer.cutColumns();
        return { writer.text(), std::move(keys), model, std::move(updatedAt), std::move(change),
            std::move(cut) };
    }
};

struct PushOutcome
{
    int sent = 0;
    std::optional<BackendError> error;
    // The models whose rows the server took and that did not change while
    // the request was under way.
    QList<PersistentModel*> confirmed;
};

// How one table goes up; every domain's push sends each of its tables
// through one. One row per conflict key (the newest wins), one upsert, and on
// success the upload state cleared only on the rows that were sent and have
// not changed since: the pending flag, and the change record while its
// version is still the row's latest. Rows deleted here go as the table's soft
// delete (or delete) until the server has them. A failure is logged with the
// stage's literal and leaves every row as it was; the caller goes on with its
// next table.
//
// A row the server refuses is never taken for sent: it stays pending, and its
// refusal is kept with the reason (SyncContext::refusals) for the question
// before a sign-out.
//
// Extension points: `confirm` for models whose upload state is more than the
// pending flag, `rowsMayBeOthers` for tables whose rows another user may own,
// `isolateRowFailures` for tables where one row can be refused for its content.
// How a row leaves the server is the table's rules (SyncedTable), not the stage's.
struct PushStage
{
    enum class Deletion { Soft, Hard, Timed };

    // The stage of `synced`: its name, its key as the conflict target and
    // its way of removing are the table's rules, stated once beside its domain.
    PushStage(const SyncedTable& synced, QString failureLine)
        : table(synced.name)
        , onConflict(synced.key)
        , failureLine(std::move(failureLine))
        , deletion(deletionOf(synced.removal))
    { }

    QString table;
    // The upsert's conflict target; empty means the table's primary key "id".
    QString onConflict;
    // The log line's literal, "[Sync][ERROR] Upsert notes:".
    QString failureLine;
    // Rows another user may own: a batch refused under row-level security
    // ("42501") may be refused for one of its rows, so it goes again row by
    // row (the refused ones stay pending, as every refused row does); a
    // deletion it refuses is settled, so that a row the user may not delete
    // is not sent forever. On every stage a batch refused for a text longer
    // than the server keeps ("22001") goes again row by row.
    bool rowsMayBeOthers = false;
    // A batch the server refuses for what a row holds (a 4xx answer: a parent
    // it lacks, a value it rejects) goes again row by row: the rows it takes
    // are stored, the refused ones stay pending with a log line, so one bad
    // row never holds the others back for good.
    bool isolateRowFailures = false;
    // The log of one row the server refused when the batch went row by row;
    // by default the failure line, the row's id and the error.
    std::function<QCoro::Task<void>(SyncContext&, const PushRow&, const BackendError&)> reportRowFailure;
    // What a confirmed row's model gets; by default its pending flag is cleared.
    std::function<void(PersistentModel&)> confirm;
    // How a row deleted here leaves the server: its "deleted_at" and
    // "updated_at" set to the time of its removal (Soft), the row removed
    // through "remove_rows" with the time of its removal (Timed; a link
    // through "remove_link"), or the row removed as the server finds it
    // (Hard). Soft and Timed removals give way on the server to a row edited
    // after them, or a link made again after them.
    Deletion deletion = Deletion::Soft;

    static Deletion deletionOf(SyncedTable::Removal removal);

    QCoro::Task<PushOutcome> run(SyncContext& context, QList<PushRow> rows) const;
    // Deletes the rows of `deletions` (records of `entity` whose row was
    // deleted here) on the server: by "id" in chunks of one removal time, or
    // a link row alone by its ids (a link table's removals are Timed). A chunk the server took
    // clears its records; a row the server no longer has counts as deleted.
    QCoro::Task<PushOutcome> deleteRows(
        SyncContext& context, const EntityDescription& entity, QList<ChangeRecord> deletions) const;

    // The rows of the table changed here (run), then the rows deleted here
    // (deleteRows); the deletions wait for the next push when the upload's
    // transfer failed. The outcome is the upload's, with both counts sent and
    // the first error.
    QCoro::Task<PushOutcome> runWithDeletions(SyncContext& context, QList<PushRow> rows,
        const EntityDescription& entity, QList<ChangeRecord> deletions) const;
    // Sends the deletion of one chunk of `deleteRows`, whose records share their removal time.
    QCoro::Task<BackendResult<void>> deleteChunk(SyncContext& context, QList<ChangeRecord> chunk) const;
    // A Timed chunk's removal, which the server makes only for rows not edited
    // (links not made again) since.
    QCoro::Task<BackendResult<void>> removeByTime(SyncContext& context, QList<ChangeRecord> chunk) const;
    // The chunks `deleteRows` sends, up to `size` records of one removal time each.
    static QList<QList<ChangeRecord>> chunksOf(QList<ChangeRecord> deletions, qsizetype size);
    QCoro::Task<BackendResult<void>> settleRefusedDeletions(
        SyncContext& context, const EntityDescription& entity, QList<ChangeRecord> chunk) const;

    // A row uploaded live is live: on a table the server soft-deletes, a row
    // whose record carries no "deleted_at" goes with it empty, so that a
    // change made after a removal brings the row back there (the server's
    // later-edit rule weighs it), as it does for every kind whose record
    // carries the column.
    static void fillRemovalColumn(QList<PushRow>& rows);

    // The rows as one JSON array's text.
    static QByteArray bodyOf(const QList<PushRow>& rows);

    // Keeps one row per conflict key, the newest by change time (the first on a tie).
    static QList<PushRow> onePerConflictKey(const QList<PushRow>& rows, const QString& onConflict);

    // A change this device keeps to itself (a partner's deletion of a shared
    // item): it is no longer pending and its record is settled, unsent.
    static void keepLocal(SyncContext& context, PersistentModel& model, std::optional<ChangeRecord> record);

    template <typename Model, typename Record>
    static PushRow rowOf(Model& model, const Record& record, std::optional<ChangeRecord> change = {},
        const RecordFields::ColumnNames* leftOut = nullptr)
    {
        return PushRow::of(record, &model, model.updatedAt(), std::move(change), leftOut);
    }
};
