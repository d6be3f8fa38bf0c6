#include "FeatureRequestListModel.h"

#include "FeatureRequestBoard.h"
#include "FeatureRequestStatus.h"

#include "Veyrune/Theme/State/ColorNames.h"

#include <QColor>

FeatureRequestListModel::FeatureRequestListModel(FeatureRequestBoard& board, QObject* parent)
    : KeyedListModel(parent)
    , m_board(board)
{
    connect(&board, &FeatureRequestBoard::requestsChanged, this, &FeatureRequestListModel::sync);
    connect(&board, &FeatureRequestBoard::votingChanged, this, [this](const QUuid& id) {
        if (const std::optional<int> at = rowOf(id))
            changed(*at, *at);
    });
    // An open card grows or shrinks by the controls.
    connect(&board, &FeatureRequestBoard::adminChanged, this, [this] {
        if (rowCount() > 0)
            changed(0, rowCount() - 1);
    });
    sync();
}

void FeatureRequestListModel::sync()
{
    std::vector<Row> fresh;
    for (const LocalFeatureRequest* request : m_board.requests()) {
        const FeatureRequestStatus::Entry status = FeatureRequestStatus::badge(request->status());
        fresh.push_back({ request->localId(), request->title(), request->desc(), request->voteCount(),
            request->hasUserVoted(), request->status(), status.label, status.colorName });
    }
    changeTo(std::move(fresh));
}

bool FeatureRequestListModel::isExpanded(int row) const
{
    return m_expanded.contains(this->row(row).id);
}

void FeatureRequestListModel::setExpanded(int row, bool expanded)
{
    const QUuid id = this->row(row).id;
    if (m_expanded.contains(id) == expanded)
        return;
    if (expanded)
        m_expanded.insert(id);
    else
        m_expanded.remove(id);
    changed(row, row);
}

QVariant FeatureRequestListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& card = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return card.title;
    case IdRole:
        return card.id;
    case DescriptionRole:
        return card.description;
    case VoteCountRole:
        return card.voteCount;
    case VotedRole:
        return card.voted;
    case VotingRole:
        return m_board.isVoting(card.id);
    case StatusTextRole:
        return card.statusText;
    case StatusColorRole:
        return ColorNames::colorFromName(card.statusColor);
    case ExpandedRole:
        return m_expanded.contains(card.id);
    case AdminRole:
        return m_board.showsAdminControls();
    default:
        return {};
    }
}

QHash<int, QByteArray> FeatureRequestListModel::roleNames() const
{
    QHash<int, QByteArray> names = KeyedListModel::roleNames();
    names.insert(
        { { IdRole, "requestId" }, { DescriptionRole, "description" }, { VoteCountRole, "voteCount" },
            { VotedRole, "voted" }, { VotingRole, "voting" }, { StatusTextRole, "statusText" },
            { StatusColorRole, "statusColor" }, { ExpandedRole, "expanded" }, { AdminRole, "admin" } });
    return names;
}
