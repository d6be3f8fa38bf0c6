#include "UploadWords.h"

#include "AttachmentRules.h"

namespace UploadWords {

namespace {

QString uploadFailed(const QString& reason)
{
    return AttachmentError::uploadFailed(reason).description();
}

} // namespace

QString thread(UploadWording wording, const UploadFailure& failure)
{
    using Step = UploadFailure::Step;
    if (failure.step == Step::SignedOut)
        return QStringLiteral("You must be logged in to upload files");
    if (wording == UploadWording::AllAsUploadFailed)
        return uploadFailed(failure.reason);
    if (failure.step == Step::Refused)
        return failure.reason;
    if (failure.step == Step::Storage && wording == UploadWording::StorageWrapped)
        return uploadFailed(failure.reason);
    return QStringLiteral("Failed to upload file: ") + failure.reason;
}

QString files(UploadWording wording, const UploadFailure& failure)
{
    using Step = UploadFailure::Step;
    if (failure.step == Step::SignedOut)
        return QStringLiteral("User not authenticated");
    if (wording == UploadWording::AllAsUploadFailed)
        return uploadFailed(failure.reason);
    if (failure.step == Step::Storage && wording == UploadWording::StorageWrapped)
        return uploadFailed(failure.reason);
    return failure.reason;
}

} // namespace UploadWords
