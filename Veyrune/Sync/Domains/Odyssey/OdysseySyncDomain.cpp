#include "OdysseySyncDomain.h"

#include "OdysseyApply.h"
#include "OdysseyPush.h"
#include "OdysseyTables.h"
#include "Veyrune/Sync/Domains/NoteReadStatus.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"

#include "Veyrune/Backend/OdysseyPartnerRecords.h"
#include "Veyrune/Backend/OdysseyRecords.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

// Every live row of the table the user may read; row security narrows it to
// the user's odysseys and those shared with them.
QueryBuilder live(SyncContext& context, const char* table)
{
    QueryBuilder query = context.client.from(QString::fromLatin1(table));
    query.select(QStringLiteral("*"))
        .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null)
        .cancelledBy(context.cancel);
    return query;
}

// Deletions matter only to a store that holds rows of the kind.
template <typename Model>
QCoro::Task<BackendResult<QList<DeletedRowDTO>>> deletionsOf(SyncContext& context, QString table)
{
    const Result<int> held = context.modelContext.fetchCount<Model>();
    if (held && *held == 0)
        co_return QList<DeletedRowDTO> {};
    co_return co_await SyncQueries::readDeletions(context, table);
}

// A failed read ends the pull quietly for the user: nothing is applied, the
// watermark holds and the next sync asks again. This line is then the only
// trace that the read failed at all (a pull that keeps failing would
// otherwise look like one with nothing new), so it is kept.
void logFailure(const char* what, const BackendError& error)
{
    Log::line(u"[Sync][ERROR]", {},
        QStringLiteral("Failed to fetch %1: %2").arg(QString::fromLatin1(what), error.description()));
}

} // namespace

OdysseySyncDomain::OdysseySyncDomain(std::shared_ptr<SyncNotices> notices)
    : m_notices(std::move(notices))
{ }

QString OdysseySyncDomain::name() const
{
    return QStringLiteral("odysseys");
}

SyncedTables OdysseySyncDomain::tables() const
{
    return OdysseyTables::all();
}

QCoro::Task<BackendResult<void>> OdysseySyncDomain::push(SyncContext& context)
{
    co_return co_await OdysseyPush::run(context);
}

QCoro::Task<Result<void>> OdysseySyncDomain::pull(SyncContext& context)
{
    if (context.userId.isNull())
        co_return Result<void> {};
    // The reads are whole lists: the question finds a change in any of them
    // (a note seen on another device included), an odyssey shared with the
    // user later (its link is stamped) and a link that ended (the deletion log).
    if (!SyncQueries::anyMayHaveChanged(context,
            { QLatin1StringView("odysseys"), QLatin1StringView("odyssey_items"),
                QLatin1StringView("odyssey_notes"), QLatin1StringView("odyssey_partners"),
                QLatin1StringView("odyssey_note_read_status"), QLatin1StringView("sync_deletions") }))
        co_return Result<void> {};
    // Everything goes out at once; the client keeps five requests in flight.
    QueryBuilder linkQuery = context.client.from(QStringLiteral("v_odyssey_partners"));
    linkQuery.select(QStringLiteral("*"))
        .eq(QStringLiteral("user_id"), context.userId)
        .in(QStringLiteral("status"), { QStringLiteral("active"), QStringLiteral("accepted") })
        .cancelledBy(context.cancel);
    auto odysseysRead = live(context, "odysseys").decodeRows<OdysseyDTO>();
    auto linksRead = linkQuery.decodeRows<RemoteOdysseyPartnerDTO>();
    auto itemsRead = live(context, "odyssey_items").decodeRows<OdysseyItemDTO>();
    auto notesRead = live(context, "odyssey_notes").decodeRows<OdysseyNoteDTO>();
    auto odysseyDeletionsRead = deletionsOf<LocalOdyssey>(context, QStringLiteral("odysseys"));
    auto itemDeletionsRead = deletionsOf<LocalOdysseyItem>(context, QStringLiteral("odyssey_items"));
    auto noteDeletionsRead = deletionsOf<LocalOdysseyNote>(context, QStringLiteral("odyssey_notes"));

    // A whole read that failed holds the watermark, so the next question
    // still finds what it would have brought.
    const BackendResult<QList<OdysseyDTO>> odysseys
        = SyncQueries::bounded(context, co_await std::move(odysseysRead));
    const BackendResult<QList<RemoteOdysseyPartnerDTO>> links
        = SyncQueries::bounded(context, co_await std::move(linksRead));
    const BackendResult<QList<OdysseyItemDTO>> items
        = SyncQueries::bounded(context, co_await std::move(itemsRead));
    const BackendResult<QList<OdysseyNoteDTO>> notes
        = SyncQueries::bounded(context, co_await std::move(notesRead));
    const BackendResult<QList<DeletedRowDTO>> odysseyDeletions = co_await std::move(odysseyDeletionsRead);
    const BackendResult<QList<DeletedRowDTO>> itemDeletions = co_await std::move(itemDeletionsRead);
    const BackendResult<QList<DeletedRowDTO>> noteDeletions = co_await std::move(noteDeletionsRead);

    // A read that failed says nothing: nothing is created, changed or
    // removed for it, and the next sync reads it again.
    OdysseyApply apply(context, m_notices);
    if (odysseys && links) {
        QHash<QUuid, QString> roles;
        for (const RemoteOdysseyPartnerDTO& link : *links)
            roles.insert(link.odysseyId, link.role);
        apply.applyOdysseys(*odysseys, roles);
    } else {
        logFailure("odysseys", odysseys ? links.error() : odysseys.error());
    }
    if (odysseyDeletions)
        apply.applyOdysseyDeletions(*odysseyDeletions);
    if (items)
        apply.applyItems(*items);
    else
        logFailure("odyssey items", items.error());
    if (itemDeletions)
        apply.applyItemDeletions(*itemDeletions);
    // Only a whole read tells which odysseys are gone.
    if (odysseys && links && odysseyDeletions)
        apply.releaseMembersOfGoneOdysseys();
    if (notes)
        apply.applyNotes(*notes);
    else
        logFailure("odyssey notes", notes.error());
    if (noteDeletions)
        apply.applyNoteDeletions(*noteDeletions);
    if (!apply.ok())
        co_return apply.result();

    const QHash<QUuid, LocalOdysseyNote*> localNotes
        = StoreRows::indexById(StoreRows::fetchAll<LocalOdysseyNote>(context.modelContext));
    const BackendResult<void> seen
        = co_await NoteReadStatus::apply(context, QStringLiteral("odyssey_note_read_status"), localNotes);
    if (!seen)
        logFailure("odyssey note read status", seen.error());
    apply.save();
    co_return apply.result();
}
