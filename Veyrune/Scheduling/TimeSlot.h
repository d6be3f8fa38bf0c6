#pragma once

#include <QDateTime>
#include <QUuid>

// A stretch of free time, and once scored, how well it suits one item. Every
// slot made gets a fresh id, a slot cut from another too.
//
// Slots order by score, highest first: a < b when a scores higher. Slots of
// equal score are unordered against each other, yet unequal unless all four
// fields match.
struct TimeSlot
{
    QUuid id = QUuid::createUuid();
    QDateTime startTime;
    QDateTime endTime;
    double score = 0;

    friend bool operator==(const TimeSlot&, const TimeSlot&) = default;
    friend bool operator<(const TimeSlot& a, const TimeSlot& b) { return a.score > b.score; }
    friend bool operator>(const TimeSlot& a, const TimeSlot& b) { return b < a; }
    friend bool operator<=(const TimeSlot& a, const TimeSlot& b) { return !(b < a); }
    friend bool operator>=(const TimeSlot& a, const TimeSlot& b) { return !(a < b); }
};
