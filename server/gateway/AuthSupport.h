#pragma once

#include "ApiError.h"

#include <QByteArray>
#include <QString>

// What the sign-in routes and the mailed links' pages both stand on.
namespace AuthSupport {

ApiError authError(int status, const char* code, const QString& message);

// Refresh tokens and mailed links are stored as their digest only.
QByteArray digest(const QByteArray& secret);

bool isStrongEnough(const QString& password);

} // namespace AuthSupport
