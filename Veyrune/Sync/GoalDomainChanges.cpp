#include "GoalDomainChanges.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

GoalDomainChanges::GoalDomainChanges(QJsonObject answer)
    : m_answer(std::move(answer))
{ }

QCoro::Task<GoalDomainChanges> GoalDomainChanges::ask(SyncContext& context)
{
    if (!context.lowerBound)
        co_return GoalDomainChanges();
    // The bound goes as the reads send it, to the millisecond.
    const QJsonObject params { { QStringLiteral("p_since"),
                                   Iso8601::format(*context.lowerBound, Iso8601::Fraction::Milliseconds) },
        { QStringLiteral("p_user_id"), uuidText(context.userId) } };
    const BackendResult<QJsonValue> answer
        = co_await context.client.rpc(QStringLiteral("goal_domain_changes"), params, context.cancel);
    if (!answer || !answer->isObject()) {
        if (!answer && !answer.error().isCancelled())
            Log::line(u"[SyncService]", Log::Marker::Warning,
                QStringLiteral("Could not ask what changed, reading everything: %1")
                    .arg(answer.error().description()));
        co_return GoalDomainChanges();
    }
    co_return GoalDomainChanges(answer->toObject());
}

bool GoalDomainChanges::mayHaveRows(QLatin1StringView read) const
{
    if (!m_answer)
        return true;
    // A read the answer does not name goes out.
    const QJsonValue value = m_answer->value(read);
    return !value.isBool() || value.toBool();
}
