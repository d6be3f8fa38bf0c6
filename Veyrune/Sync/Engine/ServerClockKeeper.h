#pragma once

#include <QObject>

class ModelContext;
class BackendClient;

// Keeps what the server's answers tell of the device's clock (see Clock) in
// the store, so that a program started offline stamps its edits in the
// server's time from the first one: read back when the store opens, written
// with the store's next save whenever it moves, and logged while the device's
// clock is more than a minute off.
class ServerClockKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* Key = "serverClockOffset";

    ServerClockKeeper(ModelContext& store, BackendClient& client, QObject* parent = nullptr);

    void keep(qint64 offset);

private:
    ModelContext& m_store;
};
