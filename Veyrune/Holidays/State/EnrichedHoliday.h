#pragma once

#include "Holiday.h"

// A holiday as the holiday service hands it out: the record with the texts
// found for its name.
struct EnrichedHoliday
{
    Holiday holiday;
    std::optional<QString> localDescription;
    std::optional<QString> historicalInfo;
    bool isHidden = false;

    // The holiday's identity in every generation, run and installation: the
    // first 16 bytes of SHA-256 over "country-name-yyyy-MM-dd" (UTF-8), taken
    // as they are (no version or variant bits set).
    QUuid id() const;

    bool operator==(const EnrichedHoliday& other) const { return holiday == other.holiday; }
};
