#pragma once

#include "SyncContext.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QLatin1StringView>

#include <optional>

// Which of the goal domain's incremental reads have rows to return, asked of
// the server in one request before them, so that a sync with little or
// nothing changed sends only the reads that answer something. The server
// answers each read's own filter under the user's rights; a read it says
// is empty would have returned no row. Without an answer (a full pull, or
// the question failed) every read goes out.
class GoalDomainChanges
{
public:
    // Every read goes out.
    GoalDomainChanges() = default;

    // Asks the server when the context's pull is incremental.
    static QCoro::Task<GoalDomainChanges> ask(SyncContext& context);

    // Whether the read named `read` ("goals", "goal_steps_deleted" …) may
    // return rows.
    bool mayHaveRows(QLatin1StringView read) const;

private:
    explicit GoalDomainChanges(QJsonObject answer);

    std::optional<QJsonObject> m_answer;
};
