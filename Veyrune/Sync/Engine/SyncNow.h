#pragma once

#include <QCoro/QCoroTask>

#include <functional>

// One sync of the session, through its guards (which may skip it; an
// unforced one also waits out the throttle): what a direct call runs
// afterwards when its write changes rows the store holds.
using SyncNow = std::function<QCoro::Task<void>()>;
