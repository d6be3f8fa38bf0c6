#include "NoteThreadState.h"

#include "NoteAuthorship.h"
#include "NotePoster.h"
#include "NotesKindRules.h"
#include "QuickLogNote.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/NoteAttachment/NoteAttachmentRows.h"
#include "Veyrune/Sync/Domains/NoteAuthorNames.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

constexpr qint64 Minute = 60;
constexpr qint64 Hour = 60 * Minute;

// Seconds until a time `elapsed` seconds old reads differently: its minutes
// count under an hour, its hours under a day; past that its days, weeks and
// months, looked at again each hour.
qint64 untilNextReading(qint64 elapsed)
{
    if (elapsed < 0)
        return Minute;
    if (elapsed < Hour)
        return Minute - elapsed % Minute;
    if (elapsed < 24 * Hour)
        return Hour - elapsed % Hour;
    return Hour;
}

} // namespace

NoteThreadState::NoteThreadState(
    AppEnvironment& env, MediaProbe& probe, ItemKind kind, const QUuid& itemId, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_item(new ItemNotes(env, probe, kind, itemId, this))
    , m_times(new QTimer(this))
{
    m_times->setObjectName(QStringLiteral("relativeTimes"));
    m_times->setSingleShot(true);
    connect(m_times, &QTimer::timeout, this, &NoteThreadState::moveTimesOn);
    connect(m_item, &ItemNotes::notesChanged, this, &NoteThreadState::reload);
    reload();
}

NoteThreadState::~NoteThreadState() = default;

void NoteThreadState::reload()
{
    // Read once per change: every row asks for it when it is measured and painted.
    m_userId = m_item->poster().userId();
    const auto all = adapter().notes(itemId());
    QList<ThreadNote> shown;
    if (all && !sectionLocked()) {
        const bool contributors = m_section == NoteSection::ContributorsOnly;
        for (const ThreadNote& note : *all) {
            if (!adapter().hasSections() || note.contributorsOnly == contributors)
                shown.append(note);
        }
    }
    m_notes = shown;
    m_timesAt = Clock::now();
    armTimes();
    Q_EMIT notesChanged();
    loadAuthorNames();
}

void NoteThreadState::armTimes()
{
    m_times->stop();
    if (!m_shown || m_notes.isEmpty())
        return;
    qint64 soonest = Hour;
    for (const ThreadNote& note : std::as_const(m_notes))
        soonest = std::min(soonest, untilNextReading(note.createdAt.secsTo(m_timesAt)));
    m_times->start(int(std::max<qint64>(soonest, 1) * 1000));
}

void NoteThreadState::moveTimesOn()
{
    m_timesAt = Clock::now();
    armTimes();
    Q_EMIT timesChanged();
}

QString NoteThreadState::whenText(const ThreadNote& note) const
{
    return DateText::relative(note.createdAt, m_timesAt);
}

QCoro::Task<void> NoteThreadState::loadAuthorNames()
{
    QList<QUuid> unnamed;
    for (const ThreadNote& note : std::as_const(m_notes)) {
        if (note.authorUserId && !NoteAuthorNames::isNamed(note.authorName) && !isOwn(note)
            && !m_authorsAsked.contains(*note.authorUserId)) {
            m_authorsAsked.insert(*note.authorUserId);
            unnamed.append(*note.authorUserId);
        }
    }
    if (unnamed.isEmpty())
        co_return;
    QPointer<NoteThreadState> self(this);
    const QHash<QUuid, QString> names = co_await NoteAuthorNames::read(m_env.backend, unnamed);
    if (!self || names.isEmpty())
        co_return;
    m_authorNames.insert(names);
    Q_EMIT notesChanged();
}

void NoteThreadState::disappear()
{
    m_shown = false;
    m_times->stop();
}

void NoteThreadState::appear()
{
    m_shown = true;
    m_userCanAddNotes = m_item->poster().userId().has_value() && adapter().canWrite(itemId());
    m_item->poster().loadAuthor();
    Q_EMIT composerChanged();
    reload();
    markRead();
}

void NoteThreadState::markRead()
{
    QList<QUuid> unseen;
    for (const ThreadNote& note : std::as_const(m_notes)) {
        // Every note the badges count: never seen, or changed since.
        if (!note.lastSeenAt || note.updatedAt > *note.lastSeenAt)
            unseen.append(note.id);
    }
    if (unseen.isEmpty() || !m_item->poster().userId())
        return;
    adapter().markSeen(unseen, Clock::now());
    // A failed save of the read marks is logged in the words of every save
    // left for the next run, so one search of the log finds them all.
    if (!saveInBackground(m_env.modelContext, u"[Notes]", QStringLiteral("The notes' read marks")))
        return;
    adapter().reportRead(unseen);
}

void NoteThreadState::setSection(NoteSection section)
{
    if (m_section == section)
        return;
    m_section = section;
    reload();
    Q_EMIT composerChanged();
}

bool NoteThreadState::sectionLocked() const
{
    return m_section == NoteSection::ContributorsOnly && !adapter().canViewContributorNotes(itemId());
}

bool NoteThreadState::isOwn(const ThreadNote& note) const
{
    return NoteAuthorship::isOwn(note, m_userId);
}

bool NoteThreadState::canDelete(const ThreadNote& note) const
{
    return isOwn(note);
}

QString NoteThreadState::authorLine(const ThreadNote& note) const
{
    if (note.authorUserId && !NoteAuthorNames::isNamed(note.authorName)) {
        if (const auto found = m_authorNames.constFind(*note.authorUserId); found != m_authorNames.cend())
            return QStringLiteral("by ") + *found;
    }
    return NoteAuthorship::line(note, m_userId);
}

bool NoteThreadState::readsQuickLogs() const
{
    return visitNotesRules(adapter().kind(), [](auto rules) { return rules.notesCarryQuickLogs; });
}

QString NoteThreadState::shownText(const ThreadNote& note) const
{
    return readsQuickLogs() ? QuickLogNote::read(note.text).body : note.text;
}

QList<LocalNoteAttachment*> NoteThreadState::shownAttachments(const ThreadNote& note) const
{
    const bool plainRows = visitNotesRules(adapter().kind(), [](auto rules) { return rules.plainNoteRows; });
    return plainRows ? QList<LocalNoteAttachment*>() : m_item->attachments().of(note.id);
}

QString NoteThreadState::spokenLine(const ThreadNote& note) const
{
    QStringList words;
    // A quick log names what was logged first: its body may be empty.
    if (readsQuickLogs()) {
        if (const std::optional<QuickLogNote::Action> action = QuickLogNote::read(note.text).action)
            words.append(QuickLogNote::title(*action));
    }
    if (const QString text = shownText(note); !text.isEmpty())
        words.append(text);
    words.append(authorLine(note));
    QStringList files;
    for (const LocalNoteAttachment* file : shownAttachments(note)) {
        const QString kind = file->isImage() ? QStringLiteral("a picture ")
            : file->isVideo()                ? QStringLiteral("a video ")
                                             : QStringLiteral("a file ");
        files.append(kind + file->fileName());
    }
    if (!files.isEmpty()) {
        const QString last = files.takeLast();
        words.append(QStringLiteral("with ")
            + (files.isEmpty() ? last : files.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last));
    }
    return words.join(QStringLiteral(", "));
}

void NoteThreadState::deleteNote(const QUuid& noteId)
{
    const auto found = std::find_if(
        m_notes.cbegin(), m_notes.cend(), [&noteId](const ThreadNote& note) { return note.id == noteId; });
    if (found == m_notes.cend() || !canDelete(*found))
        return;
    const QDateTime now = Clock::now();
    if (!adapter().markDeleted(noteId, now))
        return;
    if (const std::optional<QUuid> user = m_item->poster().userId())
        NoteAttachmentRows::deleteWithNote(m_env.modelContext, *user, noteId, now);
    if (const Written written = StoreWrite(m_env, QStringLiteral("[Notes]"), AfterSave::Sync).save();
        written.isFailed()) {
        Log::line(
            u"[Notes]", Log::Marker::Failed, QStringLiteral("Failed to delete note: ") + written.message());
        setError(written.message(), QStringLiteral("Note Not Deleted"));
        return;
    }
    adapter().reportDeleted(noteId);
}

void NoteThreadState::setComposerText(const QString& text)
{
    if (m_composerText == text)
        return;
    m_composerText = text;
    Q_EMIT composerChanged();
}

QString NoteThreadState::stagedFileName() const
{
    return m_stagedFile ? QFileInfo(*m_stagedFile).fileName() : QString();
}

void NoteThreadState::stageFile(const QString& path)
{
    if (!adapter().acceptsFiles())
        return;
    m_stagedFile = path;
    Q_EMIT composerChanged();
}

void NoteThreadState::removeStagedFile()
{
    m_stagedFile.reset();
    Q_EMIT composerChanged();
}

QString NoteThreadState::trimmedText() const
{
    return m_composerText.trimmed();
}

bool NoteThreadState::canSend() const
{
    return composerShown() && !m_uploading && (!trimmedText().isEmpty() || m_stagedFile);
}

void NoteThreadState::setError(std::optional<QString> error, QString title)
{
    m_error = std::move(error);
    m_errorTitle = std::move(title);
    Q_EMIT errorChanged();
}

void NoteThreadState::clearError()
{
    setError(std::nullopt);
}

QCoro::Task<void> NoteThreadState::send()
{
    if (!canSend())
        co_return;
    const QString text = trimmedText();
    if (!m_stagedFile) {
        if (const Result<void> posted = m_item->poster().postText(itemId(), text, m_section); !posted) {
            Log::line(u"[Notes]", Log::Marker::Failed,
                QStringLiteral("Failed to save note: ") + posted.error().message);
            setError(posted.error().message, QStringLiteral("Note Not Saved"));
            co_return;
        }
        setComposerText({});
        co_return;
    }
    QPointer<NoteThreadState> self(this);
    m_uploading = true;
    setError(std::nullopt);
    Q_EMIT composerChanged();
    const QString file = *m_stagedFile;
    // Named first: a temporary of a conditional inside co_await is destroyed
    // twice by GCC 12.
    QString noteText = text;
    if (noteText.isEmpty())
        noteText = QFileInfo(file).fileName();
    const auto posted = co_await m_item->poster().postWithFile(
        itemId(), noteText, m_section, file, NotePoster::Sending::SyncNow);
    if (!self)
        co_return;
    m_uploading = false;
    if (!posted) {
        setError(UploadWords::thread(adapter().uploadWording(), posted.error()));
        Q_EMIT composerChanged();
        co_return;
    }
    m_stagedFile.reset();
    m_composerText.clear();
    Q_EMIT composerChanged();
}
