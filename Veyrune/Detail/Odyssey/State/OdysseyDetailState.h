#pragma once

#include "MemberPartners.h"
#include "OdysseyMember.h"

#include "Veyrune/Detail/State/ItemDetailState.h"

#include <QSet>

class LocalOdyssey;

// The odyssey detail screen's state and rules, without widgets: the shared
// detail state over the odyssey's family (description, status in the
// odyssey's words, priority, start and due dates, contributors) with what
// only odysseys have: the members in one of four orders, the open cards and
// their members' partners, the unread count of the odyssey's notes, and its
// deletion.
//
// Nothing of the list's view is stored: a new screen starts in the manual
// order with the list open and every card closed. Choosing an order writes
// nothing. Only the owner deletes the odyssey; a partner leaves from the
// contributors card.
class OdysseyDetailState : public ItemDetailState
{
    Q_OBJECT

public:
    // partners: the contributors card's server side; the odyssey's own
    // (PartnerServiceOf) when none is given. memberPartners: how a
    // card reads its member's partners; the sync engine's when none.
    OdysseyDetailState(AppEnvironment& env, QUuid odysseyId, std::unique_ptr<PartnerService> partners = {},
        MemberPartners::Fetch memberPartners = {}, QObject* parent = nullptr);
    ~OdysseyDetailState() override;

    LocalOdyssey* odyssey();
    PartnerPanel& partners() { return *ItemDetailState::partners(); }

    // The members in the chosen order, gathered anew on every call.
    QList<OdysseyMember> members();
    GoalSortMode sortMode() const { return m_sortMode; }
    void setSortMode(GoalSortMode mode);

    bool listExpanded() const { return m_listExpanded; }
    void toggleList();
    bool isExpanded(const QUuid& memberId) const { return m_expanded.contains(memberId); }
    // Opening a card reads its member's partners again (a habit has none to
    // read); closing it keeps the list it showed.
    void toggleCard(const OdysseyMember& member);
    MemberPartners& memberPartners() { return m_memberPartners; }

    // The odyssey's notes by others that the user has not read since they
    // last changed.
    qint64 unreadNoteCount();

    // Whether the user may delete the odyssey: its owner, not a partner.
    bool canDelete();
    // Releases the members (stamped, so every device's pull sees them go),
    // marks the odyssey deleted, saves and asks for a sync. False, with
    // nothing written, for a partner or an odyssey already gone, or when
    // the save failed (the store is back at its last save).
    bool deleteOdyssey();

Q_SIGNALS:
    // The list's order, its open cards or its fold changed.
    void listChanged();

private:
    GoalSortMode m_sortMode = GoalSortMode::manual;
    bool m_listExpanded = true;
    QSet<QUuid> m_expanded;
    MemberPartners m_memberPartners;
};
