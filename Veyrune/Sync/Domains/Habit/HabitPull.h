#pragma once

#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/SyncContext.h"

#include "Veyrune/Backend/AppReferenceRecords.h"
#include "Veyrune/Backend/HabitRecords.h"
#include "Veyrune/Backend/ParticipantRecords.h"
#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <memory>
#include <optional>

class SyncNotices;

// The habit domain's share of a pull: the user's habits (every row, deletions
// included), the habits others share with the user (a failed read removes
// nothing), the user's live day logs, the logs of the people the user's
// habits are shared with, and the logs deleted elsewhere, the user's own
// settings of shared habits, the
// applications linked to habits and goals, and the notes of every habit here
// changed since the lower bound (every note of a habit new here), with their authors' pictures and the user's
// read marks. Each table is fetched and then written in one go.
class HabitPull
{
public:
    HabitPull(SyncContext& context, std::shared_ptr<SyncNotices> notices);

    // An error: a save failed, and the rest of the pull was left for the next one.
    QCoro::Task<Result<void>> run();

    // Exposed for the tests: how fetched rows land in the store.
    void applyHabits(const QList<RemoteHabitDTO>& rows);
    // `roles`: the user's role on each shared habit. The list is whole, so a
    // shared habit it lacks is no longer shared and leaves the store with its logs.
    void applySharedHabits(
        const QList<RemoteHabitDTO>& rows, const QHash<QUuid, std::optional<QString>>& roles);
    void applyLogs(const QList<RemoteHabitLogDTO>& rows, const QList<DeletedRowDTO>& deletions);
    // `authorNames`: the profile names of the people whose new notes carry
    // none, for the notices; the notes keep the rows' own.
    void applyNotes(const QList<RemoteHabitNoteDTO>& rows, const QHash<QUuid, QString>& authorNames = {});
    // The user's own settings of shared habits; a row meets the local one of
    // its habit and user whatever its id, as the server keeps one per pair.
    void applyParticipantSettings(const QList<ParticipantHabitSettingsRow>& rows);

private:
    QCoro::Task<void> pullHabits();
    QCoro::Task<void> pullSharedHabits();
    QCoro::Task<void> pullLogs();
    QCoro::Task<void> pullParticipantSettings();
    QCoro::Task<void> pullApps();
    QCoro::Task<void> pullNotes();
    QCoro::Task<void> pullChangedNotes(const QList<QUuid>& held, const QList<QUuid>& arrived);
    // The other people who wrote live notes of these rows without a name.
    QList<QUuid> unnamedAuthors(const QList<RemoteHabitNoteDTO>& rows) const;
    void save();

    SyncContext& m_context;
    std::shared_ptr<SyncNotices> m_notices;
    // Habits this pull created here: their notes are read whole.
    QSet<QUuid> m_arrived;
    PulledSaves m_saves;
};
