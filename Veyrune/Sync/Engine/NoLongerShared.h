#pragma once

#include "PushRefusals.h"
#include "StoreRows.h"
#include "SyncContext.h"
#include "UnsentChanges.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QSet>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <type_traits>

// The local copies of items other users share with this one (`isShared`),
// and their removal once the server no longer lists them: the owner removed
// the user, the user left, or the item is gone from the server for good.
// Only reads that all succeeded can say so; a pull sweeps nothing when any
// read it depends on failed, a failed read being no empty one. The copies are
// noted when it is made, before the reads go out, so that one brought in
// meanwhile (accepting an invitation pulls at once) is not judged by reads
// older than it. A copy leaves whole: with its steps, apps, notes, links and
// reminder settings, and the other rows a pull names. One that leaves holding
// an edit made here not sent yet, in its own row or in any row that leaves
// with it, or a removal of one of its rows, takes the edit along: nothing can
// send it any more, and the user is told once for the item
// (PushRefusals::dropUnsendable).
template <typename Model>
class NoLongerShared
{
public:
    explicit NoLongerShared(SyncContext& context)
        : m_store(context.modelContext)
        , m_refusals(context.refusals)
    {
        for (const Model* copy : sharedCopies())
            m_noted.insert(copy->localId());
    }

    // The rows beyond the family's that leave with a copy (attendees, habit
    // days): they name it by id alone. The pull may say here that it leaves.
    using LeavingWith = std::function<QList<PersistentModel*>(Model&)>;

    // For a pull that runs only inside a sync, one at a time per store:
    // nothing brings a copy in between its reads and this, so every copy here
    // is judged, and the store is read once instead of twice.
    static void removeUnlistedNow(SyncContext& context, const QSet<QUuid>& listed,
        const LeavingWith& leavingWith = {}, const QSet<QUuid>& deletedByOwner = {})
    {
        NoLongerShared everyCopy(context, JudgeEveryCopy {});
        everyCopy.removeUnlisted(listed, leavingWith, deletedByOwner);
    }

    // Removes every noted copy, still shared here, that `listed` lacks, as a
    // pull writes: nothing is sent for it. The user hears of an edit that
    // leaves with a copy in `deletedByOwner` as dropped because the owner
    // deleted the item (listed to its partners still, as deleted).
    void removeUnlisted(const QSet<QUuid>& listed, const LeavingWith& leavingWith = {},
        const QSet<QUuid>& deletedByOwner = {})
    {
        UnsentChanges unsent(m_store);
        UnrecordedChanges unrecorded(m_store);
        for (Model* copy : sharedCopies()) {
            if ((!m_judgesEveryCopy && !m_noted.contains(copy->localId()))
                || listed.contains(copy->localId()))
                continue;
            FamilyRows family = familyRowsOf(copy->localId());
            QList<PersistentModel*> rows = family.sent;
            if (leavingWith)
                rows += leavingWith(*copy);
            // Asked before anything goes: a removal unrecorded also drops the
            // row's record of its change.
            const bool heldUnsent = unsent.contains(*copy)
                || std::any_of(rows.cbegin(), rows.cend(),
                    [&unsent](const PersistentModel* row) { return unsent.contains(*row); })
                || unsent.containsRemovalUnder(*copy);
            rows += family.local;
            if (m_refusals && heldUnsent)
                m_refusals->dropUnsendable(deletedByOwner.contains(copy->localId())
                        ? PushRefusals::Unsendable::OwnerDeleted
                        : PushRefusals::Unsendable::NoLongerPartner,
                    kindWord(), copy->title(), copy->localId());
            m_store.discardRecordedRemovalsUnder(*copy);
            for (PersistentModel* row : std::as_const(rows))
                m_store.remove(row);
            m_store.remove(copy);
        }
    }

private:
    struct JudgeEveryCopy
    { };
    NoLongerShared(SyncContext& context, JudgeEveryCopy)
        : m_store(context.modelContext)
        , m_refusals(context.refusals)
        , m_judgesEveryCopy(true)
    { }

    // "event" for a LocalEvent: the kind whose family holds Model.
    static QString kindWord()
    {
        QString word;
        forEachFamily([&word](auto family) {
            using Family = decltype(family);
            if constexpr (std::is_same_v<typename Family::Item, Model>)
                word = Family::title.toString().toLower();
        });
        return word;
    }

    struct FamilyRows
    {
        // Rows a push may send.
        QList<PersistentModel*> sent;
        // Rows only this device holds.
        QList<PersistentModel*> local;
    };

    // The family's rows that name the copy by id ("eventId"): its steps and
    // apps, which would go with it anyway, its notes, category and tag links
    // and reminder settings, which would stay behind it.
    FamilyRows familyRowsOf(const QUuid& id)
    {
        FamilyRows rows;
        forEachFamily([this, &id, &rows](auto family) {
            using Family = decltype(family);
            if constexpr (std::is_same_v<typename Family::Item, Model>) {
                const Predicate naming = Predicate::equal(
                    Family::payloadWord.toString() + QStringLiteral("Id"), QVariant::fromValue(id));
                rows.sent += rowsOf<typename Family::Step>(naming);
                rows.sent += rowsOf<typename Family::App>(naming);
                rows.sent += rowsOf<typename Family::Note>(naming);
                rows.sent += rowsOf<typename Family::CategoryLink>(naming);
                rows.sent += rowsOf<typename Family::TagLink>(naming);
                // Reminder settings the server never keeps wait for no push, so a
                // copy that leaves takes no unsent change of the user's with them.
                (Family::notificationsSent ? rows.sent : rows.local)
                    += rowsOf<typename Family::Notification>(naming);
            }
        });
        return rows;
    }

    template <typename Row>
    QList<PersistentModel*> rowsOf(const Predicate& naming)
    {
        QList<PersistentModel*> rows;
        if constexpr (!std::is_void_v<Row>) {
            for (Row* row : StoreRows::where<Row>(m_store, naming))
                rows.append(row);
        }
        return rows;
    }

    // A store that cannot be read gives none, so nothing is removed.
    QList<Model*> sharedCopies() const
    {
        return StoreRows::where<Model>(m_store, Predicate::equal(QStringLiteral("isShared"), true));
    }

    ModelContext& m_store;
    PushRefusals* m_refusals;
    QSet<QUuid> m_noted;
    bool m_judgesEveryCopy = false;
};
