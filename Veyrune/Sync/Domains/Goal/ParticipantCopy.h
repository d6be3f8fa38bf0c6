#pragma once

#include <QUuid>

#include <optional>

class BackendClient;
class LocalGoal;
class LocalParticipantSettings;
class ModelContext;

// A participant's own planning values of a goal someone else shares with
// them: one settings row per goal and user, kept in the store and pushed
// like any other row.
class ParticipantCopy
{
public:
    ParticipantCopy(ModelContext& store, BackendClient& client)
        : m_store(store)
        , m_client(client)
    { }

    // The stored row of this goal and user, or none.
    static LocalParticipantSettings* find(ModelContext& store, const QUuid& goalId, const QUuid& userId);

    // The stored row, else a full copy of the local goal, else a bare row.
    // `userId` defaults to the signed-in user; none without either.
    LocalParticipantSettings* getOrCreate(QUuid goalId, std::optional<QUuid> userId = {});
    // A new pending row holding the goal's current planning values, saved;
    // none when the save fails (the store is then back at its last save).
    LocalParticipantSettings* createFullCopy(LocalGoal& goal, QUuid userId);
    // Marks the signed-in user's own settings of a shared goal changed, so
    // the next push uploads them; made first when missing. Nothing when
    // signed out; a failed save is logged and rolled back.
    void save(QUuid goalId);

private:
    ModelContext& m_store;
    BackendClient& m_client;
};
