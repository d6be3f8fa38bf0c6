#pragma once

#include "TeamAdmin.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

// The Teams tab's rules: the user's own teams with all their members, read
// from the server each time the tab is shown and whenever a sheet says it
// changed something. Loads are neither queued nor cancelled: the last to
// finish wins, and a failed one keeps the list that was shown.
class TeamsTabState : public QObject
{
    Q_OBJECT

public:
    enum class Content { loading, empty, list };

    explicit TeamsTabState(std::shared_ptr<TeamAdmin> admin, QObject* parent = nullptr);

    const QList<TeamWithMembers>& teams() const { return m_teams; }
    bool isLoading() const { return m_loading; }
    Content content() const;
    // Handed to the sheets the tab opens.
    const std::shared_ptr<TeamAdmin>& admin() const { return m_admin; }

    QCoro::Task<void> loadTeams();

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<TeamAdmin> m_admin;
    QList<TeamWithMembers> m_teams;
    bool m_loading = false;
};
