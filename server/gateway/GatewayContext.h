#pragma once

#include "Catalogue.h"
#include "PgPool.h"

#include <QByteArray>
#include <QString>

struct GatewayConfig
{
    int port = 0;
    QByteArray jwtSecret;
    QByteArray databaseUrl; // the authenticator login, for requests run as the caller
    QByteArray serviceDatabaseUrl; // the superuser, for auth and storage bookkeeping
    QString storageDir;

    // Read from the VEYRUNE_* environment; the names of missing settings.
    static GatewayConfig fromEnvironment(QStringList* missing);
};

// What every handler shares: settings, the two connection pools and the catalogue.
struct GatewayContext
{
    explicit GatewayContext(GatewayConfig settings);

    GatewayConfig config;
    PgPool userPool;
    PgPool servicePool;
    Catalogue catalogue;
};
