#include "SharedStore.h"

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Foundation/SetAside.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// What SQLite keeps beside the store in write-ahead mode; the log can hold
// changes not yet in the main file, so it travels with it.
const QStringList journalSuffixes { QStringLiteral("-wal"), QStringLiteral("-shm") };

// A set-aside store no longer offered back.
const QString KeptSuffix = QStringLiteral("-kept");

// Below this a disk counts as full: SQLite needs room for its journal and index files.
constexpr qint64 FullBelowBytes = 1024 * 1024;

ModelContainer::Fault faultOnDisk(const ModelContainer::OpenFailure& failure, const QString& path)
{
    if (failure.fault == ModelContainer::Fault::damaged || failure.fault == ModelContainer::Fault::busy)
        return failure.fault;
    const QFileInfo file(path);
    const QStorageInfo disk(file.absolutePath());
    if (disk.isValid() && disk.isReadOnly())
        return ModelContainer::Fault::readOnly;
    if (disk.isValid() && disk.bytesAvailable() < FullBelowBytes)
        return ModelContainer::Fault::full;
    if (file.exists() && !file.isWritable())
        return ModelContainer::Fault::readOnly;
    return failure.fault;
}

// All files move, or none: a journal left behind would be read into the next store.
Result<void> moveWithJournals(const QString& from, const QString& to)
{
    QStringList moved;
    for (const QString& suffix : QStringList { QString() } + journalSuffixes) {
        if (!QFileInfo::exists(from + suffix))
            continue;
        if (QFileInfo::exists(to + suffix) || !QFile::rename(from + suffix, to + suffix)) {
            for (const QString& done : std::as_const(moved))
                QFile::rename(to + done, from + done);
            return Error { QStringLiteral("The store at %1 could not be moved to %2.").arg(from, to) };
        }
        moved.append(suffix);
    }
    return {};
}

} // namespace

namespace SharedStore {

QString failureText(const Failure& failure)
{
    return QStringLiteral("Could not create ModelContainer: ") + failure.message;
}

Result<std::unique_ptr<ModelContainer>, Failure> open(const QString& path, ModelContainer::Check check)
{
    auto opened = ModelContainer::openTelling(appSchema(), path, check);
    if (opened)
        return std::move(opened).value();
    return Failure { opened.error().message, faultOnDisk(opened.error(), path) };
}

Result<QString> moveAside(const QString& path, const QDateTime& now)
{
    const QString target = SetAside::freeName(path, now);
    if (auto moved = moveWithJournals(path, target); !moved)
        return Error { QStringLiteral("The store at %1 could not be moved aside.").arg(path) };
    return target;
}

QStringList restorable(const QString& path)
{
    QStringList clean;
    for (const QString& aside : SetAside::found(path)) {
        if (ModelContainer::open(appSchema(), aside))
            clean.append(aside);
    }
    return clean;
}

Result<QString> restore(const QString& from, const QString& path, const QDateTime& now)
{
    // The person chose the other one: this one is kept, never offered back.
    const QString current = SetAside::freeName(path, now) + KeptSuffix;
    if (auto moved = moveWithJournals(path, current); !moved)
        return moved.error();
    if (auto back = moveWithJournals(from, path); !back) {
        (void)moveWithJournals(current, path);
        return back.error();
    }
    return current;
}

Result<QString> keepAside(const QString& from)
{
    const QString kept = from + KeptSuffix;
    if (auto moved = moveWithJournals(from, kept); !moved)
        return moved.error();
    return kept;
}

} // namespace SharedStore
