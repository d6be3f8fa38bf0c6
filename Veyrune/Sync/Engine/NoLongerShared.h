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

#include <functional>

// The local copies of items other users share with this one (`isShared`),
// and their removal once the server no longer lists them: the owner removed
// the user, the user left, or the item is gone from the server for good.
// Only reads that all succeeded can say so; a pull sweeps nothing when any
// read it depends on failed, a failed read being no empty one. The copies are
// noted when it is made, before the reads go out, so that one brought in
// meanwhile (accepting an invitation pulls at once) is not judged by reads
// older than it. A copy that leaves holding an edit made here not sent yet
// takes the edit with it: nothing can send it any more, and the user is told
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

    // For a pull that runs only inside a sync, one at a time per store:
    // nothing brings a copy in between its reads and this, so every copy here
    // is judged, and the store is read once instead of twice.
    static void removeUnlistedNow(SyncContext& context, const QSet<QUuid>& listed,
        const std::function<void(Model&)>& beforeRemoval = {})
    {
        NoLongerShared everyCopy(context, JudgeEveryCopy {});
        everyCopy.removeUnlisted(listed, beforeRemoval);
    }

    // Removes every noted copy, still shared here, that `listed` lacks, as a
    // pull writes: nothing is sent for it. `beforeRemoval` sees each first,
    // to remove the rows that name it by id alone (relationships cascade by
    // themselves) and to say so.
    void removeUnlisted(const QSet<QUuid>& listed, const std::function<void(Model&)>& beforeRemoval = {})
    {
        UnsentChanges unsent(m_store);
        UnrecordedChanges unrecorded(m_store);
        for (Model* copy : sharedCopies()) {
            if ((!m_judgesEveryCopy && !m_noted.contains(copy->localId()))
                || listed.contains(copy->localId()))
                continue;
            if (m_refusals && unsent.contains(*copy))
                m_refusals->dropUnsendable(
                    PushRefusals::Unsendable::NoLongerPartner, kindWord(), copy->title(), copy->localId());
            if (beforeRemoval)
                beforeRemoval(*copy);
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
