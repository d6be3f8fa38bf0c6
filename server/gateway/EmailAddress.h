#pragma once

#include <QString>

namespace EmailAddress {

// One address of the usual form: one "@" with text on both sides, at most
// 255 characters, and nothing that would let it name a second address or
// break a mail header (white space, control characters, ",;<>\"").
bool isPlausible(const QString& address);

} // namespace EmailAddress
