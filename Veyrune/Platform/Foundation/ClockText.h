#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

class UserDefaults;

// How the hours of a clock time are counted on screen: as the desktop's
// locale counts them, or on a 24-hour clock, which the person can ask for in
// the preferences whatever the desktop's locale.
enum class HourCycle { Desktop, TwentyFour };

// The one way every screen writes a clock time: the desktop locale's short
// time without seconds ("5:30 PM" in American English, "17:30" in German),
// its hours on a 24-hour clock when the person asked for that.
namespace ClockText {

// The person's choice ("profile.use24HourFormat", off when unset).
HourCycle hourCycle(const UserDefaults& defaults);

// The format a time editor shows its time in.
QString format(HourCycle cycle = HourCycle::Desktop, const QLocale& locale = QLocale());

QString text(const QTime& time, HourCycle cycle = HourCycle::Desktop, const QLocale& locale = QLocale());
// The instant's clock time in `zone`.
QString text(const QDateTime& instant, HourCycle cycle = HourCycle::Desktop,
    const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace ClockText
