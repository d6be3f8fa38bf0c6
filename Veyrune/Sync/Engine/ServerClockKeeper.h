#pragma once

#include <QObject>

class ModelContext;
class BackendClient;

// Keeps what the server's answers tell of the device's clock (see Clock) in
// the store, so that a program started offline stamps its edits in the
// server's time from the first one: read back when the store opens, written
// with the store's next save when the first answer tells it and whenever it
// moves, and logged while the device's clock is more than a minute off.
//
// Beside the offset the store keeps the device's clock and the time since
// boot of its moment, so a clock set while the program was closed is found
// and taken out when the machine did not restart since. After a restart the
// time since boot starts anew: a clock set while the machine was off (or
// before it was started again) cannot be told from a right one until the
// first answer of the server.
class ServerClockKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* Key = "serverClockOffset";
    // "<device clock ms> <time since boot ms> <boot id>" of the offset's moment.
    static constexpr const char* AnchorKey = "serverClockAnchor";

    ServerClockKeeper(ModelContext& store, BackendClient& client, QObject* parent = nullptr);

    void keep(qint64 offset);

private:
    void restore();
    void write();

    ModelContext& m_store;
};
