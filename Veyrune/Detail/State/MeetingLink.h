#pragma once

#include <QString>
#include <QUrl>

// The video-meeting service whose web links a location opens in the
// service's desktop application instead of the browser. It is an outside
// service: the build names it (VEYRUNE_MEETING_* settings), and by default it
// names none, so every link opens unchanged.
struct MeetingService
{
    // Found in the link's host as written ("zoom.us"); case counts.
    QString webHost;
    // The desktop application's join link: "<appScheme>://<appHost>/join?confno=<digits>".
    QString appScheme;
    QString appHost;

    bool isSet() const { return !webHost.isEmpty() && !appScheme.isEmpty() && !appHost.isEmpty(); }
    // The service this build names.
    static MeetingService ofBuild();
};

namespace MeetingLink {

// What a location's link opens: a link of the service with "/j/<digits>"
// becomes the application's join link for those digits (its passcode and
// the rest are dropped); any other link opens as typed.
QUrl target(const QString& link, const MeetingService& service);

} // namespace MeetingLink
