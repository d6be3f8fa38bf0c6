#pragma once

#include <QString>
#include <QUrl>

// What a free-text location is, for every screen that shows one (events,
// appointments, reminders): a web link ("http://" or "https://" after spaces
// and tabs, in any case), a street address (any other text), or none.
namespace LocationText {

enum class Kind { none, link, address };

Kind kindOf(const QString& text);
// Whether a link's shown host keeps its leading "www.": a reminder's does,
// an event's and an appointment's drop it.
enum class WwwLabel { drop, keep };
// The link's host; the text itself when it names no host.
QString linkHost(const QString& text, WwwLabel www = WwwLabel::drop);
// The link to open (spaces and tabs around it dropped).
QUrl linkUrl(const QString& text);
// Driving directions to the address in the browser's map (OpenStreetMap),
// from wherever the user is: the text is the destination.
QUrl directionsUrl(const QString& address);

} // namespace LocationText
