#include "LocationText.h"

#include "Veyrune/Platform/Foundation/BlankText.h"

#include <QUrlQuery>

namespace LocationText {

Kind kindOf(const QString& text)
{
    const QString lowered = trimmedOfBlanks(text).toLower();
    if (lowered.isEmpty())
        return Kind::none;
    if (lowered.startsWith(u"https://") || lowered.startsWith(u"http://"))
        return Kind::link;
    return Kind::address;
}

QUrl linkUrl(const QString& text)
{
    return QUrl(trimmedOfBlanks(text), QUrl::StrictMode);
}

QString linkHost(const QString& text, WwwLabel www)
{
    const QUrl url = linkUrl(text);
    QString host = url.isValid() ? url.host().toLower() : QString();
    if (host.isEmpty())
        return text;
    if (www == WwwLabel::drop && host.startsWith(u"www."))
        host.remove(0, 4);
    return host;
}

QUrl directionsUrl(const QString& address)
{
    QUrl url(QStringLiteral("https://www.openstreetmap.org/directions"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("to"), trimmedOfBlanks(address));
    url.setQuery(query);
    return url;
}

} // namespace LocationText
