#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QDateTime>

#include <memory>

// Owning handles of libical's objects, the text libical writes, and wall
// times in libical's fields.
struct IcalComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using IcalComponent = std::unique_ptr<icalcomponent, IcalComponentFree>;

struct IcalIteratorFree
{
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using IcalIterator = std::unique_ptr<icalrecur_iterator, IcalIteratorFree>;

inline QByteArray icalText(icalcomponent* component)
{
    char* written = icalcomponent_as_ical_string_r(component);
    QByteArray result(written);
    icalmemory_free_buffer(written);
    return result;
}

// `wall`'s date, and its clock time unless `into` is a date, in the fields of
// `into` (a floating time when none is given).
inline icaltimetype withWallTime(const QDateTime& wall, icaltimetype into = icaltime_null_time())
{
    into.year = wall.date().year();
    into.month = wall.date().month();
    into.day = wall.date().day();
    if (!into.is_date) {
        into.hour = wall.time().hour();
        into.minute = wall.time().minute();
        into.second = wall.time().second();
    }
    return into;
}
