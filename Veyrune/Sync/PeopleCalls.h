#pragma once

#include "Veyrune/Backend/ProfileRecords.h"
#include "Veyrune/Backend/UserRow.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BackendClient;

// The signed-in user's "users" row, the addresses under which others may find
// them, and the search for other people. Calls without a signed-in user fail
// with a 401 error and send nothing.
class PeopleCalls
{
public:
    static constexpr int MaxConnectedProfiles = 20;

    explicit PeopleCalls(BackendClient& client)
        : m_client(client)
    { }

    // None when signed out or without a row.
    QCoro::Task<BackendResult<std::optional<UserRow>>> fetchUserRow();
    // The payloads are read before the first suspension; the caller's copy
    // only has to live until the call returns its task.
    // The row as the server holds it after the update; none changed (signed
    // out, or the id is not the caller's) is a failure.
    QCoro::Task<BackendResult<UserRow>> updateUserRow(const UserUpdatePayload& payload);
    // The signed-in user's own "profiles" row; none changed is a failure.
    QCoro::Task<BackendResult<void>> updateOwnProfile(const ProfileUpdatePayload& payload);
    // Deletes every goal the signed-in user owns, for good (their notes,
    // steps and links go with them on the server); goals others share with
    // the user stay. No goal to delete is no failure.
    QCoro::Task<BackendResult<void>> purgeOwnGoals();

    // Addresses are compared and stored trimmed and lower-cased.
    QCoro::Task<BackendResult<QStringList>> fetchConnectionEmails();
    QCoro::Task<BackendResult<void>> addConnectionEmail(QString email);
    QCoro::Task<BackendResult<void>> deleteConnectionEmail(QString email);

    // Discoverable people by an exact address, or by a part of their display
    // name; never the user themselves, at most MaxConnectedProfiles.
    QCoro::Task<BackendResult<QList<ProfileRow>>> fetchConnectedProfiles(QString term);

    // The profiles of these people that the user may read (the people it
    // shares something with): at most IdChunkSize ids are asked.
    QCoro::Task<BackendResult<QList<ProfileRecord>>> fetchProfiles(QList<QUuid> ids);

private:
    BackendClient& m_client;
};
