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

// Parsed without the blanks around it: the text is called a link with them
// dropped, and a link row that showed the whole text and opened nothing for a
// link typed after a space would offer a button that does nothing.
QUrl linkUrl(const QString& text)
{
    return QUrl(trimmedOfBlanks(text), QUrl::StrictMode);
}

QString linkHost(const QString& text, WwwLabel www)
{
    const QUrl url = linkUrl(text);
    // Host names know no case, and the parsed URL gives its host in lower
    // case in any event, so a "WWW." prefix is dropped as "www." is.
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
