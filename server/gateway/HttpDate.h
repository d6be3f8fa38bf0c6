#pragma once

#include <ctime>
#include <string>

// The "Date" field of every answer, in the one form HTTP allows a server to
// send ("Sun, 06 Nov 1994 08:49:37 GMT"): clients read the server's clock
// from it.
namespace HttpDate {

std::string format(std::time_t moment);
// The field for now, read from the precise clock: time() may lag it by a
// clock tick, and a client reading the field would then set its clock a
// little behind the stamps the database writes.
std::string now();
// The field's line for now, with its line end.
std::string fieldLine();

} // namespace HttpDate
