#pragma once

#include "Veyrune/Detail/Odyssey/State/MemberCard.h"

#include <QAbstractListModel>

#include <utility>

// The odyssey's members as the item list shows them, one row a member: its
// card's header words and, while the card is open, its details.
class MemberListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1 };

    struct Card
    {
        OdysseyMember member;
        bool expanded = false;
        // Filled only while the card is open.
        MemberCard::Details details = {};
        // The open card's height, and for which width: its words wrap.
        mutable std::pair<int, int> heightAt = { -1, 0 };
    };

    using QAbstractListModel::QAbstractListModel;

    void reset(QList<Card> cards);
    const Card& card(int row) const { return m_cards.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Card> m_cards;
};
