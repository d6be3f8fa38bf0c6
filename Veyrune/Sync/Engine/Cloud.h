#pragma once

#include <QString>
#include <QUrl>

// The backend's address and public key: the environment's when set
// (VEYRUNE_BACKEND_URL, VEYRUNE_ANON_KEY), else the build's. The program makes
// its one backend client over them.
class Cloud
{
public:
    Cloud() = delete;

    static QUrl url();
    static QString apiKey();
};
