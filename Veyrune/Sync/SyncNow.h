#pragma once

#include <QCoro/QCoroTask>

#include <functional>

// One unforced sync of the session, through all its guards (which may skip
// it): what a direct call runs afterwards when its write changes rows the
// store holds.
using SyncNow = std::function<QCoro::Task<void>()>;
