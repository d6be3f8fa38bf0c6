#pragma once

#include "FileEntry.h"
#include "FileIcon.h"
#include "ItemNotes.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUuid>

#include <memory>
#include <optional>

struct AppEnvironment;
class MediaProbe;

// One item's files, of whatever kind its adapter serves: every live file of
// its live notes newest first, under the same access rule as its notes
// thread (contributors-only files stay with those who may read that thread),
// an upload panel that posts a file with its description as a new note, and
// the download of a file to a place the user chose.
class FileListState : public QObject
{
    Q_OBJECT

public:
    FileListState(AppEnvironment& env, MediaProbe& probe, ItemKind kind, const QUuid& itemId,
        QObject* parent = nullptr);
    ~FileListState() override;

    NoteThreadAdapter& adapter() const { return m_item->adapter(); }
    const QList<FileEntry>& files() const { return m_files; }
    // An odyssey's pane lists its files plainly: the type's symbol, the
    // name, the size and the day, without pictures or the notes' words.
    bool plainCards() const { return m_symbols == FileIcon::Table::odyssey; }
    LocalNoteAttachment* findAttachment(const QUuid& attachmentId);

    const QString& description() const { return m_description; }
    void setDescription(const QString& text);
    const std::optional<QString>& stagedFile() const { return m_stagedFile; }
    QString stagedFileName() const;
    void stageFile(const QString& path);
    // Forgets the staged file and the last error; the description stays.
    void clearStagedFile();
    bool canUpload() const { return m_stagedFile && !m_uploading; }
    bool isUploading() const { return m_uploading; }
    const std::optional<QString>& error() const { return m_error; }

    // The staged file as a new note whose text is the description as typed.
    QCoro::Task<void> upload();
    // The file's bytes, fetched with the user's token, written whole to `target`.
    QCoro::Task<Result<void>> download(QUuid attachmentId, QString target);

Q_SIGNALS:
    void filesChanged();
    void panelChanged();

private:
    void reload();

    AppEnvironment& m_env;
    ItemNotes* m_item;
    FileIcon::Table m_symbols;
    QList<FileEntry> m_files;
    QString m_description;
    std::optional<QString> m_stagedFile;
    bool m_uploading = false;
    std::optional<QString> m_error;
};
