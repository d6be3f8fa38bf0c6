#include "VdirCalendarStore.h"

#include "IcsCodec.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUuid>

namespace {

const QString DisplayNameFile = QStringLiteral("displayname");

// A name is a line; more is no name.
constexpr qint64 MaxDisplayNameBytes = 4096;

QString displayNameOf(const QDir& folder)
{
    const auto read = RegularFile::read(folder.filePath(DisplayNameFile), MaxDisplayNameBytes);
    const QString name = read ? QString::fromUtf8(*read).trimmed() : QString();
    return name.isEmpty() ? folder.dirName() : name;
}

// Where a read that failed is named in the import's message.
QStringList& skippedList(CalendarReadNotes& notes, const RegularFile::Failure& failure)
{
    switch (failure.kind) {
    case RegularFile::Failure::Kind::tooLarge:
        return notes.tooLarge;
    case RegularFile::Failure::Kind::notRegular:
        return notes.notRegular;
    case RegularFile::Failure::Kind::missing:
    case RegularFile::Failure::Kind::unreadable:
        break;
    }
    return notes.unreadable;
}

bool isCalendarId(const QString& id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return plain.match(id).hasMatch() && id != u"." && id != u"..";
}

Result<void> writeFile(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Error { QStringLiteral("Could not write %1: %2").arg(path, file.errorString()) };
    file.write(contents);
    if (!file.commit())
        return Error { QStringLiteral("Could not write %1: %2").arg(path, file.errorString()) };
    return {};
}

} // namespace

VdirCalendarStore::VdirCalendarStore(QString root)
    : m_root(std::move(root))
{ }

QString VdirCalendarStore::standardRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/veyrune/calendars");
}

bool VdirCalendarStore::hasAccess() const
{
    // A root that is a link would have every file written into its target.
    const QFileInfo info(m_root);
    return info.isDir() && !info.isSymLink() && info.isWritable();
}

std::optional<QDir> VdirCalendarStore::folderOf(const QString& calendarId) const
{
    if (!isCalendarId(calendarId) || QFileInfo(m_root).isSymLink())
        return std::nullopt;
    const QDir root(m_root);
    const QFileInfo folder(root.filePath(calendarId));
    if (!folder.isDir())
        return std::nullopt;
    // A linked calendar (a sync tool's alias of another one here) is kept
    // only when it really lies in the root, so nothing is read or written
    // in a folder the user never gave the program.
    if (folder.isSymLink() && !folder.canonicalFilePath().startsWith(root.canonicalPath() + QLatin1Char('/')))
        return std::nullopt;
    return QDir(folder.filePath());
}

bool VdirCalendarStore::requestAccess()
{
    QDir().mkpath(m_root);
    return hasAccess();
}

QList<CalendarInfo> VdirCalendarStore::calendars() const
{
    QList<CalendarInfo> found;
    const QDir root(m_root);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (const std::optional<QDir> folder = folderOf(name))
            found.append({ name, displayNameOf(*folder) });
    }
    return found;
}

std::optional<CalendarInfo> VdirCalendarStore::defaultCalendar()
{
    for (const CalendarInfo& calendar : calendars()) {
        if (calendar.title == DefaultName)
            return calendar;
    }
    if (!hasAccess())
        return std::nullopt;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDir root(m_root);
    if (!root.mkdir(id)
        || !writeFile(root.filePath(id + QLatin1Char('/') + DisplayNameFile), DefaultName.toUtf8()))
        return std::nullopt;
    return CalendarInfo { id, DefaultName };
}

QString VdirCalendarStore::fileNameOf(const QString& uid)
{
    if (isCalendarId(uid))
        return uid + QStringLiteral(".ics");
    return QString::fromLatin1(QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha1).toHex())
        + QStringLiteral(".ics");
}

Result<void> VdirCalendarStore::save(const CalendarEvent& event, const QString& calendarId)
{
    const std::optional<QDir> folder = folderOf(calendarId);
    if (!folder)
        return Error { QStringLiteral("No calendar %1").arg(calendarId) };
    const QString path = folder->filePath(fileNameOf(event.uid));
    // The file is written in place of a link found under its name, never
    // through it: a save follows links to their target.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return Error { QStringLiteral("Could not replace the link %1").arg(path) };
    return writeFile(path, IcsCodec::encode(event, Clock::now()));
}

QStringList VdirCalendarStore::filesOf(const QString& calendarId) const
{
    const std::optional<QDir> folder = folderOf(calendarId);
    if (!folder)
        return {};
    QStringList paths;
    for (const QString& name :
        folder->entryList({ QStringLiteral("*.ics") }, QDir::Files | QDir::System, QDir::Name))
        paths.append(folder->filePath(name));
    return paths;
}

Result<void> VdirCalendarStore::remove(const QString& uid, const QString& calendarId)
{
    const std::optional<QDir> folder = folderOf(calendarId);
    if (!folder)
        return Error { QStringLiteral("No calendar %1").arg(calendarId) };
    QFile file(folder->filePath(fileNameOf(uid)));
    if (file.exists() && !file.remove())
        return Error { QStringLiteral("Could not remove %1: %2").arg(file.fileName(), file.errorString()) };
    return {};
}

QList<CalendarEvent> VdirCalendarStore::contents(const QString& calendarId, const QSet<QString>& leftOut)
{
    // A uid saved here is the one event of the file named after it; a file of
    // another name stays read, whatever uid it carries.
    QSet<QString> skipped;
    for (const QString& uid : leftOut)
        skipped.insert(fileNameOf(uid));
    QList<CalendarEvent> found;
    for (const QString& path : filesOf(calendarId)) {
        if (skipped.contains(QFileInfo(path).fileName()))
            continue;
        if (const auto read = RegularFile::read(path, IcsCodec::MaximumFileBytes))
            found.append(IcsCodec::headers(*read));
    }
    return found;
}

CalendarRead VdirCalendarStore::events(
    const QDateTime& from, const QDateTime& to, const QStringList& calendarIds, CalendarProgress& progress)
{
    QStringList paths;
    for (const QString& id : calendarIds)
        paths.append(filesOf(id));
    progress.setTotal(int(paths.size()));
    const QTimeZone local = QTimeZone::systemTimeZone();
    CalendarRead found;
    for (const QString& path : std::as_const(paths)) {
        if (progress.cancelled())
            break;
        const QString name = QFileInfo(path).fileName();
        if (const auto read = RegularFile::read(path, IcsCodec::MaximumFileBytes))
            found += IcsCodec::read(*read, from, to, name, local);
        else
            skippedList(found.notes, read.error()).append(name);
        progress.advance();
    }
    return found;
}
