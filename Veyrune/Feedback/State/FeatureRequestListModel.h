#pragma once

#include "Veyrune/Platform/Foundation/KeyedListModel.h"

#include <QSet>

class FeatureRequestBoard;

// One requested feature as its card shows it.
struct FeatureRequestCard
{
    QUuid id;
    QString title;
    QString description;
    qint64 voteCount = 0;
    bool voted = false;
    QString status; // as stored: "in_review"
    QString statusText; // "In Review"
    QString statusColor; // a named colour

    friend bool operator==(const FeatureRequestCard&, const FeatureRequestCard&) = default;
};

// The board's requests, most-voted first, as plain values, following the
// board by change: a vote moves its card, a new request inserts one and a
// deleted one removes its card. Which cards are open is the list's own and
// stays with each card across every change.
class FeatureRequestListModel : public KeyedListModel<FeatureRequestCard>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        DescriptionRole,
        VoteCountRole, // qint64
        VotedRole, // bool: the user's vote is counted
        VotingRole, // bool: the user's vote is on its way
        StatusTextRole,
        StatusColorRole, // QColor
        ExpandedRole, // bool
        AdminRole, // bool: an open card shows the administrator's controls
    };

    explicit FeatureRequestListModel(FeatureRequestBoard& board, QObject* parent = nullptr);

    FeatureRequestBoard& board() const { return m_board; }
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void sync();

    FeatureRequestBoard& m_board;
    QSet<QUuid> m_expanded;
};
