#pragma once

#include "ItemNotes.h"
#include "NoteSection.h"
#include "ThreadNote.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <memory>
#include <optional>

struct AppEnvironment;
class MediaProbe;
class QTimer;

// One item's notes thread, of whatever kind its adapter serves: the notes of
// the chosen section newest first, who may write and delete, the composer
// with its one staged file, and the read marks made when the thread is shown.
class NoteThreadState : public QObject
{
    Q_OBJECT

public:
    NoteThreadState(AppEnvironment& env, MediaProbe& probe, ItemKind kind, const QUuid& itemId,
        QObject* parent = nullptr);
    ~NoteThreadState() override;

    NoteThreadAdapter& adapter() const { return m_item->adapter(); }
    AttachmentIndex& attachments() { return m_item->attachments(); }
    const QUuid& itemId() const { return m_item->itemId(); }

    // The thread comes on screen: the author is read again and the shown
    // section's unseen notes are marked with one time, saved once and
    // reported. Nothing is marked while signed out.
    void appear();
    // It left the screen: its times need not move on meanwhile.
    void disappear();

    const QList<ThreadNote>& notes() const { return m_notes; }
    NoteSection section() const { return m_section; }
    void setSection(NoteSection section);
    // The contributors-only section of a user without the role to read it.
    bool sectionLocked() const;
    bool userCanAddNotes() const { return m_userCanAddNotes; }
    bool composerShown() const { return m_userCanAddNotes && !sectionLocked(); }

    // The signed-in user's: written by them, or with no author recorded.
    bool isOwn(const ThreadNote& note) const;
    bool canDelete(const ThreadNote& note) const;
    // "by You" for the user's own nameless notes, "by " and the name (the
    // note's own, else its author's profile name), else "by " and the
    // author's e-mail.
    QString authorLine(const ThreadNote& note) const;
    // A habit's quick logs show their words, their badges apart.
    bool readsQuickLogs() const;
    // The note's words as its row shows them.
    QString shownText(const ThreadNote& note) const;
    // The files its row shows: none on an odyssey's rows, which show a note's
    // words alone, its files being the files pane's.
    QList<LocalNoteAttachment*> shownAttachments(const ThreadNote& note) const;
    // What a screen reader hears of the note's row: its words, who wrote it
    // and every file it shows, by kind and name ("Lunch, by You, with a
    // picture receipt.png and a file bill.pdf").
    QString spokenLine(const ThreadNote& note) const;
    // How long ago the note was written ("5 minutes ago"), kept current
    // while the thread is shown: timesChanged() says when it moved on.
    QString whenText(const ThreadNote& note) const;
    void deleteNote(const QUuid& noteId);

    const QString& composerText() const { return m_composerText; }
    void setComposerText(const QString& text);
    const std::optional<QString>& stagedFile() const { return m_stagedFile; }
    // The staged file's name, as shown in its chip.
    QString stagedFileName() const;
    void stageFile(const QString& path);
    void removeStagedFile();
    bool canSend() const;
    bool isUploading() const { return m_uploading; }
    const std::optional<QString>& error() const { return m_error; }
    // The heading the error is shown under: what failed.
    const QString& errorTitle() const { return m_errorTitle; }
    void clearError();

    // Posts the text, or the staged file with the text (the file's name when
    // there is none); then an unforced sync.
    QCoro::Task<void> send();

Q_SIGNALS:
    void notesChanged();
    void timesChanged();
    void composerChanged();
    void errorChanged();

private:
    void reload();
    // The profile names of the other people whose notes here carry none
    // (a habit's quick log writes none), each asked for once a thread.
    QCoro::Task<void> loadAuthorNames();
    void markRead();
    // Wakes the thread when the first of its shown times would read differently.
    void armTimes();
    void moveTimesOn();
    void setError(std::optional<QString> error, QString title = QStringLiteral("Upload Error"));
    QString trimmedText() const;

    AppEnvironment& m_env;
    ItemNotes* m_item;
    std::optional<QUuid> m_userId;
    QList<ThreadNote> m_notes;
    QTimer* m_times;
    QDateTime m_timesAt;
    bool m_shown = false;
    QHash<QUuid, QString> m_authorNames;
    QSet<QUuid> m_authorsAsked;
    NoteSection m_section = NoteSection::Everyone;
    bool m_userCanAddNotes = true;
    QString m_composerText;
    std::optional<QString> m_stagedFile;
    bool m_uploading = false;
    std::optional<QString> m_error;
    QString m_errorTitle;
};
