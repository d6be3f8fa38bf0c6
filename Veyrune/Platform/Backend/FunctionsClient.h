#pragma once

#include "BackendResult.h"
#include "CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>

class BackendClient;

// The backend's HTTP functions under "/functions/v1/". A call carries the
// signed-in user's access token as its bearer (the public key stays in the
// apikey header): a mail-sending function callable with the shipped key
// alone would relay mail for anyone.
class FunctionsClient
{
public:
    explicit FunctionsClient(BackendClient& client);

    // The function's JSON answer (text that is not JSON comes back as a string).
    QCoro::Task<BackendResult<QJsonValue>> invoke(
        QString name, QJsonValue body, CancellationToken cancel = {});

private:
    BackendClient& m_client;
};
