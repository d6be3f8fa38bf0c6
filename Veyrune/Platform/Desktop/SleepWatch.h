#pragma once

#include <QObject>

// Tells when the computer wakes from sleep or hibernation, as systemd-logind
// announces it on the system bus ("PrepareForSleep" false). Where there is no
// system bus or no logind, it stays silent: the wall-clock watch of whoever
// waits for instants still notices the time that passed.
class SleepWatch : public QObject
{
    Q_OBJECT

public:
    explicit SleepWatch(QObject* parent = nullptr);

Q_SIGNALS:
    void woke();

public Q_SLOTS:
    // logind's "PrepareForSleep": true as the computer goes to sleep, false
    // as it wakes. A slot because Qt DBus connects by signature.
    void prepareForSleep(bool start);
};
