#pragma once

#include "Catalogue.h"
#include "Claims.h"
#include "ConnectionGate.h"
#include "PgPool.h"
#include "SignUpThrottle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <optional>

struct GatewayConfig
{
    int port = 0;
    QByteArray jwtSecret;
    QByteArray databaseUrl; // the authenticator login, for requests run as the caller
    QByteArray serviceDatabaseUrl; // the superuser, for auth and storage bookkeeping
    QString storageDir;
    // Where the support mail goes (VEYRUNE_SUPPORT_RECIPIENTS, comma-separated;
    // the local support mailbox when unset). Never taken from a request.
    QStringList supportRecipients;
    // Whether a new account confirms its address by a mailed link before it
    // gets a session (VEYRUNE_MAILER_AUTOCONFIRM=false), and whether the
    // addresses users give to be found by are confirmed so; off by default,
    // on for a deployment that several people share.
    bool confirmAddresses = false;
    // Mails an hour the server queues per recipient address, per sending
    // account and per client address of anonymous requests (0: no bound).
    // Bounded when addresses are confirmed (a shared deployment):
    // VEYRUNE_MAIL_PER_RECIPIENT_HOUR, VEYRUNE_MAIL_PER_SENDER_HOUR and
    // VEYRUNE_MAIL_PER_CLIENT_HOUR change the figures. The per-sender figure
    // bounds one client address too, whichever accounts it signs in with;
    // the per-client one its mails without signing in.
    struct MailBounds
    {
        int perRecipient = 0;
        int perSender = 0;
        int perClient = 0;
    } mailBounds;
    static constexpr MailBounds SharedMailBounds { 5, 50, 10 };
    // The address the mailed links lead to (VEYRUNE_API_EXTERNAL_URL; this
    // gateway's loopback address when unset).
    QString externalUrl;
    // How long and how slowly a client may send a request or take its
    // answer, and the bytes held for them at once: VEYRUNE_GATEWAY_HEAD_TIMEOUT
    // and VEYRUNE_GATEWAY_TRANSFER_GRACE (seconds), VEYRUNE_GATEWAY_MINIMUM_RATE
    // (bytes a second) and VEYRUNE_GATEWAY_HELD_MEGABYTES.
    ConnectionGate::Limits connections;
    // Whether clients reach the gateway through the shipped reverse proxy
    // (VEYRUNE_GATEWAY_BEHIND_PROXY=true, as scripts/backend sets it for a
    // shared backend): the proxy names each request's client, the gateway
    // believes that name from the loopback address 127.0.0.1 alone, and a
    // signed-in user's requests also count towards its client's share.
    bool behindProxy = false;
    // What one account may keep in storage, all its objects together, as
    // the disk keeps them (VEYRUNE_STORAGE_PER_ACCOUNT_MB; 1,024 MB when
    // unset), and how many objects (VEYRUNE_STORAGE_OBJECTS_PER_ACCOUNT;
    // 100,000 when unset: far more files than the notes of years carry, and
    // few enough that summing an account's rows stays quick).
    qint64 storagePerAccount = 1024LL * 1024 * 1024;
    qint64 storageObjectsPerAccount = 100'000;
    // How often the files of deleted accounts are removed from the storage
    // folder (zero: never).
    std::chrono::seconds storageCleanup { 10 };
    // Sign-ups an hour per client address and from all clients together
    // (VEYRUNE_SIGNUPS_PER_CLIENT, VEYRUNE_SIGNUPS_PER_HOUR). Bounded when
    // addresses are confirmed or either is set; otherwise (one person's
    // machine, reached over loopback only) unbounded.
    std::optional<SignUpThrottle::Limits> signUps;
    // How long a rotated refresh token still answers with its successor
    // (VEYRUNE_REFRESH_REUSE_SECONDS): a device whose refresh answer was lost
    // asks again with the token it holds, at the latest when its request
    // times out after 90 s.
    std::chrono::seconds refreshReuse { 120 };
    // The largest reply a REST request gets, read or write: the database
    // refuses the rows past it before they are sent, and the gateway stops
    // writing a reply once it passes it.
    std::size_t replyBytes = std::size_t(64) * 1024 * 1024;

    // A database address that tells each session these settings.
    QByteArray withSessionSettings(const QByteArray& databaseUrl) const;

    // Read from the VEYRUNE_* environment; the names of settings that are
    // missing or not valid.
    static GatewayConfig fromEnvironment(QStringList* missing);
};

// What every handler shares: settings, the connection pools and the catalogue.
struct GatewayContext
{
    explicit GatewayContext(GatewayConfig settings);

    // False for a user's token whose session has ended (or never was);
    // true for tokens that belong to no session. Requests that run as the
    // caller check this in their own transaction instead (RoleTransaction).
    bool sessionIsLive(const Claims& claims);

    GatewayConfig config;
    PgPool userPool;
    PgPool servicePool;
    // Signing in, signing up and token refreshes alone take these, so that
    // no storage or REST request, however long it waits, keeps anyone from
    // signing in.
    PgPool signInPool;
    Catalogue catalogue;
};
