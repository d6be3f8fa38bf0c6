#pragma once

#include <QString>

// The gateway's log lines, written whole from any handler thread. Paths and
// SQLSTATEs only: never tokens, passwords or request bodies.
namespace GatewayLog {
void info(const QString& message);
void failure(const QString& what, const QString& message);
} // namespace GatewayLog
