#include "LocationText.h"

#include <QUrlQuery>

namespace LocationText {

namespace {

QString trimmedBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

Kind kindOf(const QString& text)
{
    const QString lowered = trimmedBlanks(text).toLower();
    if (lowered.isEmpty())
        return Kind::none;
    if (lowered.startsWith(u"https://") || lowered.startsWith(u"http://"))
        return Kind::link;
    return Kind::address;
}

QUrl linkUrl(const QString& text)
{
    return QUrl(trimmedBlanks(text), QUrl::StrictMode);
}

QString linkHost(const QString& text)
{
    const QUrl url = linkUrl(text);
    QString host = url.isValid() ? url.host().toLower() : QString();
    if (host.isEmpty())
        return text;
    if (host.startsWith(u"www."))
        host.remove(0, 4);
    return host;
}

QUrl directionsUrl(const QString& address)
{
    QUrl url(QStringLiteral("https://www.openstreetmap.org/directions"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("to"), trimmedBlanks(address));
    url.setQuery(query);
    return url;
}

} // namespace LocationText
