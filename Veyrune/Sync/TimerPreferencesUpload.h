#pragma once

#include "Veyrune/Backend/TimerPreferences.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>

class SyncService;

// The timers tab's row sent to the server one upload at a time, each carrying
// the values as they stand when it starts, so an older upload can never land
// after a newer one; once the newest values are up, one unforced sync follows.
// Signed out, nothing is sent.
class TimerPreferencesUpload : public QObject
{
    Q_OBJECT

public:
    // `current` answers the row as it stands.
    TimerPreferencesUpload(
        SyncService& sync, std::function<TimerPreferences()> current, QObject* parent = nullptr);

    // Sends the row now, or again after the upload under way.
    void send();

    bool isUploading() const { return m_uploading; }

Q_SIGNALS:
    // An upload ended; empty when it was accepted, else what went wrong.
    void finished(const QString& error);

private:
    QCoro::Task<void> uploadNewest();

    SyncService& m_sync;
    std::function<TimerPreferences()> m_current;
    bool m_uploading = false;
    bool m_uploadAgain = false;
};
