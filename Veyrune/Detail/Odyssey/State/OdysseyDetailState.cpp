#include "OdysseyDetailState.h"
#include "MemberCard.h"

#include "Veyrune/Detail/State/PartnerServiceOf.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

namespace {

std::unique_ptr<PartnerService> orOwn(
    AppEnvironment& env, QUuid odysseyId, std::unique_ptr<PartnerService> given)
{
    return given ? std::move(given)
                 : std::make_unique<PartnerServiceOf<ItemFamily<ItemKind::odyssey>>>(env, odysseyId);
}

} // namespace

OdysseyDetailState::OdysseyDetailState(AppEnvironment& env, QUuid odysseyId,
    std::unique_ptr<PartnerService> partners, MemberPartners::Fetch memberPartners, QObject* parent)
    : ItemDetailState(env, ItemKind::odyssey, odysseyId,
        partsOf<ItemFamily<ItemKind::odyssey>>(env, odysseyId, orOwn(env, odysseyId, std::move(partners))),
        parent)
    , m_memberPartners(memberPartners ? std::move(memberPartners) : MemberPartners::over(env.sync.partners()))
{
    dates().startMovesTarget = false;
    priority().absentLevel = 5;
    load();
}

OdysseyDetailState::~OdysseyDetailState() = default;

LocalOdyssey* OdysseyDetailState::odyssey()
{
    DetailItem* item = this->item();
    return item ? &static_cast<LocalOdyssey&>(item->model()) : nullptr;
}

QList<OdysseyMember> OdysseyDetailState::members()
{
    QList<OdysseyMember> members = OdysseyMembers::gather(context(), itemId());
    OdysseyMembers::sort(members, m_sortMode);
    return members;
}

void OdysseyDetailState::setSortMode(GoalSortMode mode)
{
    if (mode == m_sortMode)
        return;
    m_sortMode = mode;
    Q_EMIT listChanged();
}

void OdysseyDetailState::toggleList()
{
    m_listExpanded = !m_listExpanded;
    Q_EMIT listChanged();
}

void OdysseyDetailState::toggleCard(const OdysseyMember& member)
{
    const QUuid id = member.id();
    if (m_expanded.remove(id)) {
        Q_EMIT listChanged();
        return;
    }
    m_expanded.insert(id);
    Q_EMIT listChanged();
    if (MemberCard::loadsPartners(member.kind()))
        m_memberPartners.load(member.kind(), id);
}

qint64 OdysseyDetailState::unreadNoteCount()
{
    const auto notes = context().fetch(FetchDescriptor<LocalOdysseyNote> {
        Predicate::equal(QStringLiteral("odysseyId"), itemId()), {}, std::nullopt, 0 });
    if (!notes)
        return 0;
    const std::optional<QUuid> user = signedInUser();
    qint64 count = 0;
    for (const LocalOdysseyNote* note : *notes)
        count += UnreadNotes::isUnreadFromOthers(*note, user) ? 1 : 0;
    return count;
}

bool OdysseyDetailState::canDelete()
{
    LocalOdyssey* odyssey = this->odyssey();
    if (!odyssey || odyssey->isShared())
        return false;
    const std::optional<QUuid> owner = odyssey->odysseyOwnerId();
    const std::optional<QUuid> user = signedInUser();
    return !owner || !user || *owner == *user;
}

bool OdysseyDetailState::deleteOdyssey()
{
    if (!canDelete())
        return false;
    const QDateTime now = Clock::now();
    for (OdysseyMember& member : OdysseyMembers::gather(context(), itemId()))
        member.release(now);
    LocalOdyssey* odyssey = this->odyssey();
    odyssey->setDeletedAt(now);
    odyssey->setUpdatedAt(now);
    odyssey->setPending(true);
    return bool(save());
}
