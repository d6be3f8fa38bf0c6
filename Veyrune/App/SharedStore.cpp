#include "SharedStore.h"

#include "Veyrune/Models/AppSchema.h"

#include <QFile>
#include <QFileInfo>

namespace {

// What SQLite keeps beside the store in write-ahead mode; the log can hold
// changes not yet in the main file, so it travels with it.
const QStringList journalSuffixes { QStringLiteral("-wal"), QStringLiteral("-shm") };

} // namespace

namespace SharedStore {

QString failureText(const Error& error)
{
    return QStringLiteral("Could not create ModelContainer: ") + error.message;
}

Result<std::unique_ptr<ModelContainer>> open(const QString& path)
{
    return ModelContainer::open(appSchema(), path);
}

Result<QString> moveAside(const QString& path, const QDateTime& now)
{
    const QString stamp = now.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    // All files move, or none: a journal left behind would be read into the next store.
    QStringList moved;
    for (const QString& suffix : QStringList { QString() } + journalSuffixes) {
        if (!QFileInfo::exists(path + suffix))
            continue;
        if (!QFile::rename(path + suffix, target + suffix)) {
            for (const QString& done : std::as_const(moved))
                QFile::rename(target + done, path + done);
            return Error { QStringLiteral("The store at %1 could not be moved aside.").arg(path) };
        }
        moved.append(suffix);
    }
    return target;
}

} // namespace SharedStore
