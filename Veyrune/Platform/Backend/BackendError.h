#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QByteArray>
#include <QString>

// Why a call to the backend failed. Http carries what the server said (status,
// its code such as "42501" or "invalid_credentials", message, details, hint);
// Network, TimedOut and Cancelled come from the transfer itself and carry the
// URL-loading error code the sync pipeline sorts by; Decoding means the answer
// did not have the expected shape; Auth is a sign-in state the client refuses
// on its own (no session, a callback without a code).
struct BackendError
{
    enum class Kind { Http, Network, TimedOut, Cancelled, Decoding, Auth };

    // URL-loading error codes, the values the sync pipeline's log lines print.
    static constexpr int CancelledCode = -999;
    static constexpr int TimedOutCode = -1001;
    static constexpr int CannotFindHostCode = -1003;
    static constexpr int CannotConnectToHostCode = -1004;
    static constexpr int ConnectionLostCode = -1005;
    static constexpr int NotConnectedCode = -1009;
    static constexpr int SecureConnectionFailedCode = -1200;
    static constexpr int UnknownCode = -1;

    Kind kind = Kind::Http;
    int httpStatus = 0;
    QString code;
    QString message;
    QString details;
    QString hint;
    int urlErrorCode = 0; // set for Network, TimedOut and Cancelled

    static BackendError fromHttp(int status, const QByteArray& body);
    static BackendError network(int urlErrorCode, const QString& message);
    static BackendError timedOut();
    static BackendError cancelled();
    static BackendError decoding(const QString& message);
    static BackendError auth(const QString& code, const QString& message);

    bool isHttp() const { return kind == Kind::Http; }
    bool isCancelled() const { return kind == Kind::Cancelled; }
    bool isTimedOut() const { return kind == Kind::TimedOut; }
    // The transfer failed before an answer arrived (time-outs included).
    bool isUrlError() const { return urlErrorCode != 0; }
    // No network to reach any server by: none connected, or no name could be looked up.
    bool isOffline() const { return urlErrorCode == NotConnectedCode || urlErrorCode == CannotFindHostCode; }
    // Row-level security refused the statement.
    bool isRowLevelSecurity() const { return code == QLatin1String("42501"); }
    // A text was longer than the server keeps ("22001").
    bool isTextTooLong() const { return code == QLatin1String("22001"); }
    // The account keeps as much in storage as the server allows.
    bool isStorageFull() const { return code == QLatin1String("quota_exceeded"); }
    // The answer would pass the server's bound on one reply ("54000").
    bool isReplyTooLarge() const { return code == QLatin1String("54000"); }

    // One line for a log or an alert: the server's message, or the transfer's.
    QString description() const;
    Error toError() const { return Error { description() }; }
};
