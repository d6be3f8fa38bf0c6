#include "CalendarOwnExports.h"
#include "CalendarPermissionManager.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Platform/Calendar/IcsCodec.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/RegularFile.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

using namespace CalendarOwnExports;

namespace {

// The space of the imported events' ids.
const QUuid& importSpace()
{
    static const QUuid space(QStringLiteral("3b7e9d20-41c6-5f8a-b2d4-9e1c0a6f5d73"));
    return space;
}

// A lead time as the notification settings hold it: one of the fixed ones,
// else weeks, days, hours and minutes.
void setLead(LocalEventNotification& notification, qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    const std::pair<qint64, NotificationTiming> fixed[] = { { 0, NotificationTiming::atTime },
        { 10, NotificationTiming::tenMinutes }, { 30, NotificationTiming::thirtyMinutes },
        { 60, NotificationTiming::oneHour }, { 1440, NotificationTiming::oneDay } };
    for (const auto& [lead, timing] : fixed) {
        if (minutes == lead) {
            notification.setTimingRawValue(Timing::rawValue(timing));
            return;
        }
    }
    notification.setTimingRawValue(Timing::rawValue(NotificationTiming::custom));
    notification.setCustomWeeks(minutes / (7 * 1440));
    notification.setCustomDays(minutes % (7 * 1440) / 1440);
    notification.setCustomHours(minutes % 1440 / 60);
    notification.setCustomMinutes(minutes % 60);
}

// From 30 calendar days back to 90 ahead, in the local zone: a day across
// a change of clocks is still one day.
std::pair<QDateTime, QDateTime> importWindow()
{
    const QDateTime now = Clock::now().toLocalTime();
    return { now.addDays(-CalendarSyncService::DaysBack), now.addDays(CalendarSyncService::DaysAhead) };
}

} // namespace

QUuid CalendarSyncService::importId(const CalendarEvent& occurrence)
{
    QString name = occurrence.uid;
    if (occurrence.occurrenceOf)
        name += QLatin1Char('/') + occurrence.occurrenceOf->toUTC().toString(Qt::ISODate);
    return QUuid::createUuidV5(importSpace(), name);
}

QSet<QUuid> CalendarSyncService::importedFromCalendars() const
{
    QSet<QUuid> ids;
    for (const QVariant& id : m_defaults.array(ImportedKey).value_or(QVariantList {}))
        ids.insert(QUuid(id.toString()));
    return ids;
}

void CalendarSyncService::rememberImported(const QList<QUuid>& ids)
{
    if (ids.isEmpty())
        return;
    QVariantList stored = m_defaults.array(ImportedKey).value_or(QVariantList {});
    for (const QUuid& id : ids)
        stored.append(id.toString(QUuid::WithoutBraces));
    m_defaults.set(ImportedKey, stored);
}

CalendarSyncOutcome CalendarSyncService::importEvents(
    const CalendarRead& read, ModelContext& context, bool fromCalendars, const std::optional<QUuid>& owner)
{
    CalendarSyncReport report { 0, read.notes, {} };
    if (!enabled(EventsKey, true))
        return report;
    const Result<QSet<QString>, CalendarSyncError> ownHeld = ownExportsHeld(read.events, context);
    if (!ownHeld)
        return ownHeld.error();
    // What this store wrote itself and no longer holds was removed here; the
    // next export takes it out of the calendar.
    QSet<QString> writtenHere;
    if (fromCalendars) {
        for (const CalendarInfo& calendar : m_permissions.store().calendars())
            writtenHere += exportedBefore(context, calendar.id);
    }
    QList<QUuid> made;
    QSet<QUuid> known;
    for (const LocalEvent* event : StoreRows::fetchAll<LocalEvent>(context))
        known.insert(event->localId());
    for (const CalendarEvent& event : read.events) {
        const QUuid id = importId(event);
        // The program's own item, or imported before (and perhaps changed or
        // deleted since): left as it is.
        if (ownHeld->contains(event.uid) || writtenHere.contains(event.uid) || known.contains(id)) {
            ++report.alreadyThere;
            continue;
        }
        known.insert(id);
        auto local = std::make_unique<LocalEvent>(
            id, event.title.value_or(QStringLiteral("Untitled")), event.notes, std::nullopt, std::nullopt);
        local->setStartDate(event.start);
        local->setTargetDate(event.end);
        local->setLocation(event.location);
        context.insert(std::move(local));
        // The file stays the event's home, a restored export of the
        // program's own too: written out again under the new event's id it
        // would stand twice in every tool, beside the file it came from.
        made.append(id);
        ++report.count;
        if (event.alarmBefore && owner) {
            auto notification
                = std::make_unique<LocalEventNotification>(QUuid::createUuidV5(id, QStringLiteral("alarm")),
                    id, *owner, true, NotificationTiming::atTime, false);
            setLead(*notification, *event.alarmBefore);
            notification->setFireAt(event.start.addSecs(-*event.alarmBefore));
            report.alarms.append(notification->localId());
            context.insert(std::move(notification));
        }
    }
    if (const auto stored
        = StoreWrite(context, QStringLiteral("[CalendarSyncService]"), AfterSave::NextSync).save();
        stored.isFailed())
        return CalendarSyncError { CalendarSyncError::StoreFailure, stored.message() };
    if (fromCalendars)
        rememberImported(made);
    return report;
}

QCoro::Task<CalendarSyncOutcome> CalendarSyncService::importRead(
    std::function<CalendarRead(CalendarProgress&)> read, ModelContext& context, bool fromCalendars,
    std::optional<QUuid> owner)
{
    const std::shared_ptr<CalendarProgress> progress = begin();
    QPointer<CalendarSyncService> self(this);
    QFuture<CalendarRead> reading
        = QtConcurrent::run([read = std::move(read), progress] { return read(*progress); });
    const CalendarRead found = co_await reading;
    if (!self)
        co_return CalendarSyncError::cancelled();
    // Nothing is stored unless every file was read.
    if (progress->cancelled())
        co_return finish(CalendarSyncError::cancelled());
    co_return finish(importEvents(found, context, fromCalendars, owner));
}

QCoro::Task<CalendarSyncOutcome> CalendarSyncService::importFromCalendar(
    ModelContext& context, std::optional<QUuid> owner)
{
    if (const std::optional<CalendarSyncError> refused = openingCheck())
        co_return *refused;
    CalendarStore& store = m_permissions.store();
    QStringList ids;
    for (const CalendarInfo& calendar : store.calendars())
        ids.append(calendar.id);
    const auto window = importWindow();
    std::function<CalendarRead(CalendarProgress&)> read
        = [&store, ids, from = window.first, to = window.second](
              CalendarProgress& progress) { return store.events(from, to, ids, progress); };
    co_return co_await importRead(std::move(read), context, true, owner);
}

QCoro::Task<CalendarSyncOutcome> CalendarSyncService::importFile(
    QString path, ModelContext& context, std::optional<QUuid> owner)
{
    if (const std::optional<CalendarSyncError> refused = openingCheck())
        co_return *refused;
    const QFileInfo info(path);
    const QString tooLarge
        = QStringLiteral("The file is larger than %1 MB").arg(IcsCodec::MaximumFileBytes / (1024 * 1024));
    // A pipe or a device would hold the read for good: only a regular file is opened, without waiting.
    auto file = std::make_shared<QFile>();
    if (auto opened = RegularFile::open(*file, path); !opened)
        co_return CalendarSyncError { CalendarSyncError::StoreFailure,
            opened.error().kind == RegularFile::Failure::Kind::notRegular
                ? QStringLiteral("“%1” is not a regular file").arg(info.fileName())
                : QStringLiteral("“%1” cannot be opened: %2").arg(info.fileName(), opened.error().message) };
    if (file->size() > IcsCodec::MaximumFileBytes)
        co_return CalendarSyncError { CalendarSyncError::StoreFailure, tooLarge };
    const auto window = importWindow();
    std::function<CalendarRead(CalendarProgress&)> read =
        [file, from = window.first, to = window.second, name = info.fileName()](CalendarProgress& progress) {
            progress.setTotal(1);
            // A file that grew past the limit since it was looked at is still read no further.
            CalendarRead found;
            if (const auto bytes = RegularFile::readUpTo(*file, IcsCodec::MaximumFileBytes))
                found = IcsCodec::read(*bytes, from, to, name);
            else if (bytes.error().kind == RegularFile::Failure::Kind::tooLarge)
                found.notes.tooLarge.append(name);
            else
                found.notes.unreadable.append(name);
            progress.advance();
            return found;
        };
    co_return co_await importRead(std::move(read), context, false, owner);
}
