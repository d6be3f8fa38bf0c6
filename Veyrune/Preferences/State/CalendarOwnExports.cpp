#include "CalendarOwnExports.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QMap>

namespace CalendarOwnExports {

namespace {

const ExportKind* const ExportKinds[]
    = { &GoalExport, &TaskExport, &EventExport, &AppointmentExport, &ReminderExport };

const ExportKind* kindNamed(QStringView word)
{
    for (const ExportKind* kind : ExportKinds) {
        if (word == QLatin1StringView(kind->word))
            return kind;
    }
    return nullptr;
}

// The item a calendar event the export wrote stands for: its URL names the
// kind and id ("veyrune://goal/<id>"), and its uid is the one the export
// gives that item.
struct OwnItem
{
    const ExportKind* kind;
    QUuid id;
};

std::optional<OwnItem> ownItemOf(const CalendarEvent& event)
{
    static const QString scheme = QStringLiteral("veyrune://");
    if (!event.url || !event.url->startsWith(scheme))
        return std::nullopt;
    const QStringList parts = event.url->mid(scheme.size()).split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    const ExportKind* kind = kindNamed(parts[0]);
    const QUuid id(parts[1]);
    if (!kind || id.isNull() || event.uid != CalendarSyncService::exportUid(parts[0], id))
        return std::nullopt;
    return OwnItem { kind, id };
}

// The space of the calendar events' ids: a name-based id of the item's
// kind and id in it is the same on every device and at every export.
const QUuid& exportSpace()
{
    static const QUuid space(QStringLiteral("6f1c2b9e-8d4a-5e7b-9c3f-2a1d0e4b7c58"));
    return space;
}

QString exportedKey(const QString& calendarId)
{
    return QStringLiteral("calendar.sync.exported/") + calendarId;
}

} // namespace

const ExportKind& kindOf(const QString& word)
{
    const ExportKind* kind = kindNamed(word);
    return kind ? *kind : GoalExport;
}

// An id in capitals, as the exported files name their items: the letters are
// hexadecimal digits, which need no case mapping of the whole of Unicode.
QString upperText(const QUuid& id)
{
    return QString::fromLatin1(id.toByteArray(QUuid::WithoutBraces).toUpper());
}

Result<QSet<QString>, CalendarSyncError> ownExportsHeld(
    const QList<CalendarEvent>& events, ModelContext& context)
{
    QMap<ItemKind, QList<QUuid>> wanted;
    for (const CalendarEvent& event : events) {
        if (const std::optional<OwnItem> own = ownItemOf(event))
            wanted[own->kind->kind].append(own->id);
    }
    QSet<QString> held;
    for (const ExportKind* kind : ExportKinds) {
        const QList<QUuid> ids = wanted.value(kind->kind);
        if (ids.isEmpty())
            continue;
        const std::optional<QString> failure
            = visitFamily(kind->kind, [&](auto family) -> std::optional<QString> {
                  using Model = typename decltype(family)::Item;
                  const auto found = StoreRows::lookUp<Model>(context, ids);
                  if (!found)
                      return found.error().message;
                  for (const QUuid& id : found->keys())
                      held.insert(CalendarSyncService::exportUid(QString::fromLatin1(kind->word), id));
                  return std::nullopt;
              });
        if (failure)
            return CalendarSyncError { CalendarSyncError::StoreFailure, *failure };
    }
    return held;
}

QSet<QString> exportedBefore(ModelContext& context, const QString& calendarId)
{
    const Result<std::optional<QString>> kept = context.storedValue(exportedKey(calendarId));
    if (!kept || !*kept)
        return {};
    const QStringList uids = (*kept)->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return { uids.begin(), uids.end() };
}

void rememberExported(
    ModelContext& context, const QString& calendarId, const QSet<QString>& before, const QSet<QString>& now)
{
    if (now == before)
        return;
    QStringList uids(now.begin(), now.end());
    uids.sort();
    context.setStoredValue(exportedKey(calendarId), uids.join(QLatin1Char('\n')));
    // The files are written whatever happens here: a record that is not
    // kept leaves, at worst, the file of an item removed here where it is,
    // as if another installation had written it.
    saveInBackground(context, u"[CalendarSyncService]", QStringLiteral("the list of exported events"));
}

} // namespace CalendarOwnExports

using namespace CalendarOwnExports;

QString CalendarSyncService::exportUid(const QString& kind, const QUuid& itemId)
{
    return upperText(QUuid::createUuidV5(exportSpace(), kind + QLatin1Char('/') + upperText(itemId)));
}

bool CalendarSyncService::isOwnExport(const CalendarEvent& event)
{
    return ownItemOf(event).has_value();
}
