#include "MeetingLink.h"

#include "LocationText.h"

#include "Veyrune/Platform/Foundation/BlankText.h"

#include <QRegularExpression>

namespace {

// The host as the user wrote it: QUrl lower-cases hosts, and a host that
// differs from the service's only in case is not the service's.
QString writtenHost(const QString& link)
{
    const QString text = trimmedOfBlanks(link);
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    if (scheme < 0)
        return {};
    QString authority = text.mid(scheme + 3);
    static const QRegularExpression end(QStringLiteral("[/?#]"));
    if (const qsizetype cut = authority.indexOf(end); cut >= 0)
        authority.truncate(cut);
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
        authority.remove(0, at + 1);
    if (const qsizetype port = authority.indexOf(u':'); port >= 0)
        authority.truncate(port);
    if (authority.startsWith(u"www."))
        authority.remove(0, 4);
    return authority;
}

} // namespace

MeetingService MeetingService::ofBuild()
{
    return { QStringLiteral(VEYRUNE_MEETING_WEB_HOST), QStringLiteral(VEYRUNE_MEETING_APP_SCHEME),
        QStringLiteral(VEYRUNE_MEETING_APP_HOST) };
}

namespace MeetingLink {

QUrl target(const QString& link, const MeetingService& service)
{
    const QUrl typed = LocationText::linkUrl(link);
    if (!service.isSet() || !writtenHost(link).contains(service.webHost))
        return typed;
    static const QRegularExpression meeting(QStringLiteral("/j/(\\d+)"));
    const QRegularExpressionMatch found = meeting.match(link);
    if (!found.hasMatch())
        return typed;
    const QUrl join(service.appScheme + QStringLiteral("://") + service.appHost
            + QStringLiteral("/join?confno=") + found.captured(1),
        QUrl::StrictMode);
    return join.isValid() ? join : typed;
}

} // namespace MeetingLink
