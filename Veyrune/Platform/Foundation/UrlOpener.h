#pragma once

#include <QUrl>

// Opens a web page in the user's browser; tests put a recorder in its place.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url) = 0;
};
