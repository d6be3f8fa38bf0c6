#include "AdminCalls.h"

#include "Veyrune/Platform/Backend/BackendClient.h"

namespace AdminCalls {

QCoro::Task<bool> isCurrentUserAdmin(BackendClient& client)
{
    const BackendResult<QJsonValue> answer
        = co_await client.rpc(QStringLiteral("is_current_user_admin"), QJsonObject());
    co_return answer && answer->isBool() && answer->toBool();
}

} // namespace AdminCalls
