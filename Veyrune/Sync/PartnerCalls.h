#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUuid>

class BackendClient;

// The partner rows of tasks, habits and events that the detail screens and
// team assignment write one at a time. The store is left alone.
class PartnerCalls
{
public:
    explicit PartnerCalls(BackendClient& client)
        : m_client(client)
    { }

    QCoro::Task<BackendResult<void>> addTaskPartner(QUuid taskId, QUuid partnerUserId, QString role);
    QCoro::Task<BackendResult<void>> addHabitPartner(QUuid habitId, QUuid partnerUserId, QString role);
    // An existing row of the same event and user takes the role and is active again.
    QCoro::Task<BackendResult<void>> addEventPartner(QUuid eventId, QUuid partnerUserId, QString role);
    // A removal that touched no row (none there, or one the user may not
    // change) is an error, never a silent success.
    QCoro::Task<BackendResult<void>> removeTaskPartner(QUuid taskId, QUuid partnerUserId);

private:
    QCoro::Task<BackendResult<void>> insertOne(QString table, QJsonObject row);

    BackendClient& m_client;
};
