#pragma once

#include "Veyrune/Platform/Foundation/UrlOpener.h"

// The desktop's default handler for the address: the browser for web pages.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl& url) override;
};
