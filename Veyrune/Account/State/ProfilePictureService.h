#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QUuid>

class StorageClient;

// Puts the signed-in user's profile picture into the "Profile Pics" bucket:
// shrunk to a small JPEG, it replaces the user's one picture object
// ("<USER-ID>/profile.jpg") and the object's path is returned, for the
// user's profile row and the theme manager.
class ProfilePictureService
{
public:
    static constexpr int SideLength = 100;
    static constexpr double Quality = 0.8;

    explicit ProfilePictureService(StorageClient& storage);

    // The same path for every upload of one user.
    static QString objectPath(const QUuid& userId);

    // "Failed to compress image" when the picture cannot be encoded (nothing
    // is sent then); otherwise the storage's own error when the upload fails.
    QCoro::Task<Result<QString>> uploadProfilePicture(QImage image, QUuid userId);

private:
    StorageClient& m_storage;
};
