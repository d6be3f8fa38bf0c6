#pragma once

#include "UrlOpener.h"

// The desktop's default browser.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl& url) override;
};
