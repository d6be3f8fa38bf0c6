#pragma once

#include "BackgroundImagePanel.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QUuid>

class StorageClient;

// Stores the picture a user chose for a panel's background in the "Profile
// Pics" bucket, at "<USER-ID>/<panel's file name>", as a JPEG of at most
// 1200 pixels a side. The path is the answer; the caller hands it to the
// theme manager. A new picture for a panel replaces the old one at the same
// path (the theme's refresh id tells them apart).
class BackgroundImageService
{
public:
    static constexpr int MaxDimension = 1200;
    static constexpr double Quality = 0.8;

    explicit BackgroundImageService(StorageClient& storage);

    static QString objectPath(const QUuid& userId, BackgroundImagePanel panel);

    // Replaces the panel's picture, or creates it when there is none yet.
    // The error is the upload's, or "Failed to compress image" when the
    // picture cannot be made a JPEG (nothing is sent then).
    QCoro::Task<Result<QString>> uploadBackgroundImage(
        QImage image, QUuid userId, BackgroundImagePanel panel);

private:
    StorageClient& m_storage;
};
