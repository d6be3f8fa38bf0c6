#include "MemberListModel.h"

void MemberListModel::reset(QList<Card> cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

int MemberListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant MemberListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const Card& shown = m_cards.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return MemberCard::shownTitle(shown.member);
    case Qt::AccessibleDescriptionRole:
        return shown.expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed");
    case IdRole:
        return shown.member.id();
    default:
        break;
    }
    return {};
}
