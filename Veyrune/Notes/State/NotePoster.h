#pragma once

#include "AttachmentUpload.h"
#include "NoteDraft.h"

#include "Veyrune/Models/NoteFieldSet.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <optional>

struct AppEnvironment;
class NoteThreadAdapter;

// Who writes and how a note is stored, shared by a thread's composer and a
// files grid's upload panel. The author is the signed-in user (their id
// included, so they can delete what they wrote), completed from their
// profile row when it arrives. A note with a file is checked, its file
// stored, and only then the note and its attachment saved together: a
// refused or failed upload leaves no note, and a retry adds none.
class NotePoster : public QObject
{
    Q_OBJECT

public:
    NotePoster(AppEnvironment& env, NoteThreadAdapter& adapter, MediaProbe& probe, QObject* parent = nullptr);

    // The signed-in user's id, none when signed out.
    std::optional<QUuid> userId() const;
    // The author new notes carry: the sign-in's facts, then the profile's.
    const NoteAuthor& author() const { return m_author; }
    // Reads the sign-in again and asks for the profile row.
    void loadAuthor();

    // Whether a stored note asks for a sync of its own: a thread's does, so
    // the people it is written for see it soon; a files grid's waits, pending,
    // for the next sync.
    enum class Sending { SyncNow, WithNextSync };

    // Inserts and saves a text note, then asks for a sync; a failed save is
    // rolled back and answered.
    Result<void> postText(const QUuid& itemId, const QString& text, NoteSection section);
    // The note with its one file, as the class comment says; the failure
    // says which step failed, for the screen to word.
    QCoro::Task<Result<void, UploadFailure>> postWithFile(
        QUuid itemId, QString text, NoteSection section, QString filePath, Sending sending);

Q_SIGNALS:
    void authorChanged();

private:
    QCoro::Task<void> fetchProfile(QUuid userId);
    // Removes the stored files of a note that was not kept.
    QCoro::Task<void> discardStored(AttachmentUploadResult facts);
    NoteDraft draft(const QUuid& itemId, const QString& text, NoteSection section) const;
    Result<void> save(Sending sending);

    AppEnvironment& m_env;
    NoteThreadAdapter& m_adapter;
    AttachmentUpload m_upload;
    NoteAuthor m_author;
};
