#include "StorageCleanup.h"

#include "ApiError.h"
#include "GatewayContext.h"
#include "GatewayLog.h"
#include "ServiceTransaction.h"
#include "SqlText.h"
#include "StoragePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
constexpr int BatchRows = 500;

// The file, and the folders of its key that it leaves empty.
void removeFile(const QString& storageDir, const QString& bucket, const QString& key)
{
    const QDir bucketFolder(QDir(storageDir).filePath(bucket));
    QFile::remove(bucketFolder.filePath(key));
    QString folder = QFileInfo(key).path();
    while (!folder.isEmpty() && folder != u"." && bucketFolder.rmdir(folder))
        folder = QFileInfo(folder).path();
}
} // namespace

StorageCleanup::StorageCleanup(GatewayContext& context, std::chrono::seconds interval)
    : m_context(context)
{
    if (interval <= std::chrono::seconds::zero())
        return;
    m_thread = std::jthread([this, interval](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        while (!wake.wait_for(lock, stop, interval, [&stop] { return stop.stop_requested(); })) {
            try {
                if (const int removed = sweep(); removed > 0)
                    GatewayLog::info(
                        QStringLiteral("🧹 removed %1 files of deleted accounts").arg(removed));
                unlinkDeletedAttachments(m_context);
            } catch (const ApiError& error) {
                GatewayLog::failure(QStringLiteral("storage clean-up"), error.message);
            }
        }
    });
}

StorageCleanup::~StorageCleanup() = default;

int StorageCleanup::sweep()
{
    int removed = 0;
    for (qint64 after = 0; after >= 0;) {
        const Batch batch = sweepBatch(after);
        removed += batch.removed;
        after = batch.last;
    }
    return removed;
}

StorageCleanup::Batch StorageCleanup::sweepBatch(qint64 after)
{
    SqlParams params;
    const QString sql = QStringLiteral(
        "SELECT q.id, q.bucket_id, q.name, q.removed_at < now() - interval '1 day', "
        "EXISTS (SELECT FROM storage.objects o WHERE o.bucket_id = q.bucket_id AND o.name = q.name) "
        "FROM storage.removed_files q WHERE q.id > %1::bigint ORDER BY q.id LIMIT %2 "
        "FOR UPDATE OF q SKIP LOCKED")
                            .arg(params.add(QByteArray::number(after)))
                            .arg(BatchRows);
    auto connection = m_context.servicePool.acquire();
    ServiceTransaction transaction(*connection);
    const PgResult listed = transaction.exec(sql, params);
    Batch batch;
    QStringList done;
    for (int row = 0; row < listed.rows(); ++row) {
        const QString id = listed.text(row, 0);
        batch.last = id.toLongLong();
        const bool stale = listed.text(row, 3) == u"t";
        const bool live = listed.text(row, 4) == u"t";
        const QString bucket = listed.text(row, 1);
        const QString key = listed.text(row, 2);
        // Only a key the gateway could have stored names a file of its folder.
        const bool valid
            = !StoragePath::problemWith(key) && !StoragePath::problemWith(bucket) && !bucket.contains(u'/');
        const bool held = valid && !live
            && QFileInfo::exists(QDir(m_context.config.storageDir).filePath(bucket + u'/' + key));
        if (held) {
            removeFile(m_context.config.storageDir, bucket, key);
            ++batch.removed;
        }
        if (!valid || live || held || stale)
            done.append(id);
    }
    if (!done.isEmpty()) {
        SqlParams removal;
        transaction.exec(QStringLiteral("DELETE FROM storage.removed_files WHERE id = ANY(%1::bigint[])")
                             .arg(removal.add(SqlText::arrayLiteral(done).toUtf8())),
            removal);
    }
    transaction.commit();
    if (listed.rows() < BatchRows)
        batch.last = -1;
    return batch;
}

void StorageCleanup::unlinkDeletedAttachments(GatewayContext& context)
{
    while (unlinkPiece(context)) { }
}

bool StorageCleanup::unlinkPiece(GatewayContext& context)
{
    SqlParams params;
    const QString pieces = params.add(QByteArray::number(BatchRows));
    auto connection = context.servicePool.acquire();
    ServiceTransaction transaction(*connection);
    const int done
        = transaction
              .exec(QStringLiteral("SELECT private.unlink_queued_files(%1::integer)").arg(pieces), params)
              .text(0, 0)
              .toInt();
    const PgResult unlinked = transaction.exec(
        QStringLiteral(
            "DELETE FROM storage.unlinked_objects u WHERE (u.bucket_id, u.name) IN (SELECT l.bucket_id, "
            "l.name FROM storage.unlinked_objects l LIMIT %1::integer FOR UPDATE SKIP LOCKED) "
            "RETURNING u.bucket_id, u.name, EXISTS (SELECT FROM storage.objects o WHERE o.bucket_id = "
            "u.bucket_id AND o.name = u.name)")
            .arg(pieces),
        params);
    transaction.commit();
    for (int row = 0; row < unlinked.rows(); ++row) {
        if (unlinked.text(row, 2) == u"t")
            continue;
        const QString bucket = unlinked.text(row, 0);
        const QString key = unlinked.text(row, 1);
        // A name the bookkeeping holds is checked when stored; one written by
        // hand is not, and never leads outside the bucket's folder.
        if (!StoragePath::problemWith(key))
            removeFile(context.config.storageDir, bucket, key);
    }
    // Noted files whose objects others hold stay noted: a piece done with
    // none of them leaves those to a later pass.
    return done > 0 || unlinked.rows() == BatchRows;
}
