#pragma once

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QString>
#include <QUrl>

// The process's one backend client, with the backend's address and public key.
// Each is made once, on first use, and lives until the process ends; signing
// out clears the client's session but keeps the client.
class Cloud
{
public:
    Cloud() = delete;

    static QUrl url();
    static QString apiKey();
    static BackendClient& client();
};
