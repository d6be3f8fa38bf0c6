#include "NotePoster.h"
#include "Veyrune/Notes/State/NotesKindRules.h"

#include "NoteThreadAdapter.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Backend/ProfileRecords.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/StorageClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/RegularFile.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace {

std::optional<QString> textOf(const QJsonObject& metadata, const QString& key)
{
    const QJsonValue value = metadata.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

UploadFailure failed(const QString& reason)
{
    return { UploadFailure::Step::Other, reason };
}

} // namespace

NotePoster::NotePoster(AppEnvironment& env, NoteThreadAdapter& adapter, MediaProbe& probe, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_adapter(adapter)
    , m_upload(env.backend.storage(), probe)
{ }

std::optional<QUuid> NotePoster::userId() const
{
    return m_env.backend.auth().currentUserId();
}

void NotePoster::loadAuthor()
{
    const std::optional<User> user = m_env.backend.auth().currentUser();
    if (!user)
        return;
    m_author = NoteAuthor { user->id, textOf(user->userMetadata, QStringLiteral("display_name")),
        user->email.isEmpty() ? std::nullopt : std::optional(user->email), std::nullopt };
    Q_EMIT authorChanged();
    fetchProfile(user->id);
}

QCoro::Task<void> NotePoster::fetchProfile(QUuid userId)
{
    QPointer<NotePoster> self(this);
    QueryBuilder query = m_env.backend.from(QStringLiteral("profiles"));
    query.select(QStringLiteral("id, display_name, email, profile_picture_url"))
        .eq(QStringLiteral("id"), userId);
    const auto row = co_await query.decodeObject<ProfileRecord>();
    if (!self)
        co_return;
    // The author keeps the sign-in's name and address.
    if (!row) {
        const QStringView notesTag
            = visitNotesRules(m_adapter.kind(), [](auto rules) { return rules.notesLogTag; });
        if (!notesTag.isEmpty())
            Log::write(notesTag.toString() + QStringLiteral(" Error fetching profile: ")
                + row.error().description());
        co_return;
    }
    // A profile that arrives for an earlier sign-in changes nothing.
    if (m_author.userId != row->id)
        co_return;
    m_author.name = row->displayName ? row->displayName : m_author.name;
    m_author.email = row->email ? row->email : m_author.email;
    m_author.profilePictureUrl = row->profilePictureUrl;
    Q_EMIT authorChanged();
}

NoteDraft NotePoster::draft(const QUuid& itemId, const QString& text, NoteSection section) const
{
    return NoteDraft { QUuid::createUuid(), itemId, text, section, m_author };
}

Result<void> NotePoster::save(Sending sending)
{
    const QString tag = QStringLiteral("[Notes]");
    if (sending == Sending::WithNextSync)
        return StoreWrite(m_env, tag, AfterSave::NextSync).save().result();
    return StoreWrite(m_env, tag, AfterSave::Sync).save().result();
}

Result<void> NotePoster::postText(const QUuid& itemId, const QString& text, NoteSection section)
{
    m_adapter.insert(draft(itemId, text, section));
    return save(Sending::SyncNow);
}

QCoro::Task<Result<void, UploadFailure>> NotePoster::postWithFile(
    QUuid itemId, QString text, NoteSection section, QString filePath, Sending sending)
{
    const std::optional<QUuid> user = userId();
    if (!user)
        co_return UploadFailure { UploadFailure::Step::SignedOut, {} };
    const QString fileName = QFileInfo(filePath).fileName();
    // Only a regular file is opened (a pipe or a device would hold the read), without waiting.
    auto file = std::make_shared<QFile>();
    if (auto opened = RegularFile::open(*file, filePath); !opened)
        co_return failed(opened.error().message);
    const auto checked = AttachmentRules::check(file->size(), fileName);
    if (!checked)
        co_return UploadFailure { UploadFailure::Step::Refused, checked.error().description() };
    QPointer<NotePoster> self(this);
    // Read no further than the bound, whatever the file grew to since its size was checked.
    // Named rather than a temporary of the co_await expression (GCC 12 can destroy those twice).
    const QFuture<Result<QByteArray, RegularFile::Failure>> reading
        = QtConcurrent::run([file] { return RegularFile::readUpTo(*file, AttachmentRules::MaxSize); });
    const auto read = co_await reading;
    if (!self)
        co_return failed(QStringLiteral("the screen was closed"));
    if (!read)
        co_return failed(read.error().message);
    // The note is stored once its file is: a failed upload leaves no note
    // without its file, and sending again makes one note, not two.
    NoteDraft note = draft(itemId, text, section);
    auto stored = co_await m_upload.upload(*read, fileName, note.id, *user);
    if (!self)
        co_return failed(QStringLiteral("the screen was closed"));
    if (!stored)
        co_return stored.error();
    const AttachmentUploadResult& facts = *stored;
    if (!m_adapter.itemExists(itemId)) {
        // Deleted while its file travelled: neither the note nor its file stays.
        co_await discardStored(facts);
        co_return failed(QStringLiteral("the item is gone"));
    }
    m_adapter.insert(note);
    auto attachment = std::make_unique<LocalNoteAttachment>(QUuid::createUuid(), note.id, *user, fileName,
        facts.filePath, facts.fileSize, facts.mimeType, facts.fileExtension, facts.videoDurationSeconds,
        facts.videoWidth, facts.videoHeight, facts.thumbnailPath, QStringLiteral("pending"));
    attachment->setPending(true);
    m_env.modelContext.insert(std::move(attachment));
    const Result<void> saved = save(sending);
    if (!saved) {
        co_await discardStored(facts);
        co_return failed(saved.error().message);
    }
    co_return Result<void, UploadFailure> {};
}

QCoro::Task<void> NotePoster::discardStored(AttachmentUploadResult facts)
{
    QStringList paths { facts.filePath };
    if (facts.thumbnailPath)
        paths.append(*facts.thumbnailPath);
    const auto removed = co_await m_env.backend.storage().remove(AttachmentRules::Bucket, paths);
    if (!removed)
        Log::line(u"[Notes]", Log::Marker::Failed,
            QStringLiteral("Could not remove the stored file of a note that was not kept: ")
                + removed.error().description());
}
