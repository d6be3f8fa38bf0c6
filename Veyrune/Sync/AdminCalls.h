#pragma once

#include <QCoro/QCoroTask>

class BackendClient;

// Whether the signed-in user is an administrator, as the backend decides it.
namespace AdminCalls {

// The backend's answer when it is a JSON Boolean; false when the call cannot
// be made, is refused or answers anything else. Logs nothing.
QCoro::Task<bool> isCurrentUserAdmin(BackendClient& client);

} // namespace AdminCalls
