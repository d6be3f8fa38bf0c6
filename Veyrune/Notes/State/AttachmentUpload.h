#pragma once

#include "AttachmentRules.h"
#include "AttachmentUploadResult.h"
#include "MediaProbe.h"
#include "UploadFailure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUuid>

class StorageClient;

// The one upload of a note's file: checked first (size, then type), stored
// under the uploader's folder without overwriting anything, and for a video
// its facts read and a thumbnail stored beside it. It touches no model: the
// caller saves the note and its attachment record once this succeeded, so a
// refused or failed upload leaves nothing behind in the store. A failure of
// the storage service comes back in the service's own words, for each
// kind's screens to put them as that kind does; a storage the server finds
// full is a refusal, in words that say how to make room.
class AttachmentUpload
{
public:
    AttachmentUpload(StorageClient& storage, MediaProbe& probe);

    QCoro::Task<Result<AttachmentUploadResult, UploadFailure>> upload(
        QByteArray data, QString fileName, QUuid noteId, QUuid userId);

    // The probe's facts as the record keeps them: all three absent without a
    // video track; a duration that could not be read counts as 0, one that is
    // no finite number stays absent, and so does a size that is none.
    static void applyFacts(const MediaFacts& facts, AttachmentUploadResult& result);

private:
    QCoro::Task<void> addVideoFacts(QByteArray data, QUuid fileId, QUuid noteId, QUuid userId,
        AttachmentUploadResult& result, std::optional<UploadFailure>& failure);

    StorageClient& m_storage;
    MediaProbe& m_probe;
};
