#pragma once

#include <libical/ical.h>

#include <QByteArray>

#include <memory>

// Owning handles of libical's objects, and the text libical writes.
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
