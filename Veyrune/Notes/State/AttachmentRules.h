#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

class LocalNoteAttachment;

// Why an attachment was refused or could not be moved, in words for the user.
struct AttachmentError
{
    enum class Kind { FileTooLarge, UnsupportedFileType, StorageFull, UploadFailed, DownloadFailed };

    Kind kind = Kind::UploadFailed;
    qint64 size = 0;
    qint64 maxSize = 0;
    // The extension (unsupported type) or the reason (upload, download).
    QString detail;

    static AttachmentError tooLarge(qint64 size, qint64 maxSize);
    static AttachmentError unsupported(const QString& extension);
    // The server keeps no more for the account.
    static AttachmentError storageFull();
    static AttachmentError uploadFailed(const QString& reason);
    static AttachmentError downloadFailed(const QString& reason);

    QString description() const;
};

// What a file must be to travel as a note's attachment, and where it is kept
// in the "note-attachments" bucket. Checked before any byte is read or sent.
namespace AttachmentRules {

inline const QString Bucket = QStringLiteral("note-attachments");
// The bucket's own limit.
constexpr qint64 MaxSize = 50LL * 1024 * 1024;

// The 18 types an attachment may have, compared exactly.
const QStringList& allowedMimeTypes();

// The last piece after a ".", lower-cased; the whole name when it has none.
QString fileExtension(const QString& fileName);
// The program's own table first, then the desktop's type database by
// extension (its catch-all type counts as none).
std::optional<QString> mimeType(const QString& extension);
// The program's own extension for a file of that extension and type: the
// table's entry of the extension, else the table's first of the type, else
// none. What another user wrote never reaches a file name through it.
QLatin1StringView ownExtension(const QString& extension, const QString& mimeType);
// The name of the program's files for the attachment (a cached copy, the
// download's suggested name): its id and its own extension.
QString localFileName(const LocalNoteAttachment& attachment);
// Where the played copy of the attachment is kept in the cache.
QString cachedCopy(const LocalNoteAttachment& attachment);

// Letters, marks, digits, "-", "_" and "." kept; every other code point one "_".
QString storageSafeFileName(const QString& fileName);

// The MIME type of a file of that name and size, or why it may not be attached.
Result<QString, AttachmentError> check(qint64 size, const QString& fileName);

// "<user>/<note>/<file id>_<safe name>", identifiers upper-case.
QString fileKey(const QUuid& userId, const QUuid& noteId, const QUuid& fileId, const QString& fileName);
// "<user>/<note>/<file id>_thumb.jpg".
QString thumbnailKey(const QUuid& userId, const QUuid& noteId, const QUuid& fileId);

// Upper-case text of an identifier, as the keys write it.
QString upperId(const QUuid& id);

} // namespace AttachmentRules
