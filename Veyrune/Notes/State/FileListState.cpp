#include "FileListState.h"
#include "Veyrune/Notes/State/NotesKindRules.h"

#include "AttachmentDownload.h"
#include "FileIcon.h"
#include "NotePoster.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QFileInfo>

namespace {

FileIcon::Table symbolsOf(ItemKind kind)
{
    const bool own = visitNotesRules(kind, [](auto rules) { return rules.ownFileSymbols; });
    return own ? FileIcon::Table::odyssey : FileIcon::Table::card;
}

} // namespace

FileListState::FileListState(
    AppEnvironment& env, MediaProbe& probe, ItemKind kind, const QUuid& itemId, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_item(new ItemNotes(env, probe, kind, itemId, this))
    , m_symbols(symbolsOf(kind))
{
    connect(m_item, &ItemNotes::notesChanged, this, &FileListState::reload);
    connect(&m_item->attachments(), &AttachmentIndex::changed, this, &FileListState::reload);
    m_item->poster().loadAuthor();
    reload();
}

FileListState::~FileListState() = default;

void FileListState::reload()
{
    const auto notes = adapter().notes(m_item->itemId());
    m_files.clear();
    if (notes) {
        const bool contributorsVisible = adapter().canViewContributorNotes(m_item->itemId());
        QHash<QUuid, ThreadNote> readable;
        for (const ThreadNote& note : *notes) {
            if (!note.contributorsOnly || contributorsVisible)
                readable.insert(note.id, note);
        }
        const QList<QUuid> ids = readable.keys();
        for (LocalNoteAttachment* attachment : m_item->attachments().ofNotes({ ids.cbegin(), ids.cend() }))
            m_files.append(FileEntry { attachment, readable.value(attachment->noteId()),
                FileIcon::symbolFor(attachment->fileExtension(), m_symbols) });
    }
    Q_EMIT filesChanged();
}

LocalNoteAttachment* FileListState::findAttachment(const QUuid& attachmentId)
{
    for (const FileEntry& entry : std::as_const(m_files)) {
        if (entry.attachment->localId() == attachmentId)
            return entry.attachment;
    }
    return nullptr;
}

void FileListState::setDescription(const QString& text)
{
    m_description = text;
    Q_EMIT panelChanged();
}

QString FileListState::stagedFileName() const
{
    return m_stagedFile ? QFileInfo(*m_stagedFile).fileName() : QString();
}

void FileListState::stageFile(const QString& path)
{
    m_stagedFile = path;
    Q_EMIT panelChanged();
}

void FileListState::clearStagedFile()
{
    m_stagedFile.reset();
    m_error.reset();
    Q_EMIT panelChanged();
}

QCoro::Task<void> FileListState::upload()
{
    if (!canUpload())
        co_return;
    QPointer<FileListState> self(this);
    m_uploading = true;
    m_error.reset();
    Q_EMIT panelChanged();
    // The file's note is signed as every note of the thread is, with the writer's id and the name
    // their profile shows: without the id its writer could not delete it, and partners' unread
    // badges would pass over it.
    const auto posted = co_await m_item->poster().postWithFile(m_item->itemId(), m_description,
        NoteSection::Everyone, *m_stagedFile, NotePoster::Sending::WithNextSync);
    if (!self)
        co_return;
    m_uploading = false;
    if (!posted) {
        m_error = UploadWords::files(adapter().uploadWording(), posted.error());
        Q_EMIT panelChanged();
        co_return;
    }
    m_description.clear();
    clearStagedFile();
}

QCoro::Task<Result<void>> FileListState::download(QUuid attachmentId, QString target)
{
    LocalNoteAttachment* attachment = findAttachment(attachmentId);
    if (!attachment)
        co_return Error { AttachmentError::downloadFailed(QStringLiteral("the file is gone")).description() };
    co_return co_await AttachmentDownload::save(m_env.backend.storage(), attachment->filePath(), target);
}
