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
            removeFile(bucket, key);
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

// The file, and the folders of its key that it leaves empty.
void StorageCleanup::removeFile(const QString& bucket, const QString& key) const
{
    const QDir bucketFolder(QDir(m_context.config.storageDir).filePath(bucket));
    QFile::remove(bucketFolder.filePath(key));
    QString folder = QFileInfo(key).path();
    while (!folder.isEmpty() && folder != u"." && bucketFolder.rmdir(folder))
        folder = QFileInfo(folder).path();
}
