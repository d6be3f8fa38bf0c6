#pragma once

#include <QUrl>

// Opens a web page in the user's browser; tests put a recorder in its place.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url) = 0;
};

// The desktop's default browser.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl& url) override;
};
