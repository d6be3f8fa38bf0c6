#pragma once

#include "CalendarKind.h"

#include <QString>

#include <optional>

// A drag payload's "eventType": the word it travels under ("goal",
// "goalStep", "sleepBlock" …) and the kind of item it names, read once from
// the word as the payload is made or decoded.
class PayloadType
{
public:
    PayloadType() = default;
    // Implicit: a payload is written with its word.
    PayloadType(QString word);

    const QString& word() const { return m_word; }
    // None for the calendar's own entries and unknown words.
    const std::optional<CalendarKind>& kind() const { return m_kind; }

    friend bool operator==(const PayloadType& a, const PayloadType& b) { return a.m_word == b.m_word; }

private:
    QString m_word;
    std::optional<CalendarKind> m_kind;
};
