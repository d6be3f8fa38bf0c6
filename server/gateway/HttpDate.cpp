#include "HttpDate.h"

#include <chrono>
#include <cstdio>

namespace HttpDate {

std::string format(std::time_t moment)
{
    // Day and month names in English whatever the process's locale.
    static constexpr const char* Days[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static constexpr const char* Months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    std::tm utc {};
    gmtime_r(&moment, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", Days[utc.tm_wday], utc.tm_mday,
        Months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string now()
{
    return format(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

std::string fieldLine()
{
    return "Date: " + now() + "\r\n";
}

} // namespace HttpDate
