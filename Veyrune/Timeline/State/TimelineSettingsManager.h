#pragma once

#include "Veyrune/Timeline/State/TimelineSettingsMirror.h"

#include <QObject>

#include <optional>

// The mirror at work for one signed-in session: at its start the user's
// synced panel settings are written into this machine's "timeline." keys,
// and from then on every change of those keys goes back into the record,
// pending for the next sync. Until the session's first sync has pulled, no
// record is made from the keys (they may be another user's); after it, the
// first change of a key makes one.
class TimelineSettingsManager : public QObject
{
    Q_OBJECT

public:
    TimelineSettingsManager(ModelContext& context, UserDefaults& defaults, QObject* parent = nullptr);

    void configure(const QUuid& userId);
    void firstSyncDone();

private:
    void defaultsChanged(const QString& key);

    UserDefaults& m_defaults;
    TimelineSettingsMirror m_mirror;
    std::optional<QUuid> m_userId;
    bool m_firstSyncDone = false;
    // The keys the mirror itself writes change nothing more.
    bool m_writing = false;
    bool m_passScheduled = false;
};
