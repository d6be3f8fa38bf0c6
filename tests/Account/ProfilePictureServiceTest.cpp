#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"

#include "Veyrune/Account/State/ProfilePictureService.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Theme/State/ProfilePics.h"

#include <QImage>
#include <QUuid>

#include <gtest/gtest.h>

// Profile pictures against the local backend's storage: shrunk to a small
// JPEG, one object per user that each upload replaces.

namespace {

class ProfilePictureServiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString address
            = QStringLiteral("picture-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
        const auto signedUp = runToEnd(client.auth().signUp(address, QStringLiteral("secret123")));
        ASSERT_TRUE(signedUp.ok()) << signedUp.error().description().toStdString();
        user = signedUp->user.id;
    }

    static QImage picture(int width, int height, QColor color)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

    QImage stored()
    {
        const auto bytes = runToEnd(
            client.storage().download(ProfilePics::Bucket, ProfilePictureService::objectPath(user)));
        EXPECT_TRUE(bytes.ok()) << bytes.error().description().toStdString();
        return bytes ? QImage::fromData(*bytes, "JPEG") : QImage();
    }

    BackendClient client { QUrl(TestBackend::require().url), TestBackend::require().anonKey,
        std::make_shared<MemorySessionStore>() };
    ProfilePictureService service { client.storage() };
    QUuid user;
};

TEST_F(ProfilePictureServiceTest, EachUploadReplacesTheUsersOnePictureWithASmallJpeg)
{
    const QString path = ProfilePictureService::objectPath(user);
    EXPECT_EQ(path, user.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("/profile.jpg"));

    struct Case
    {
        QSize given;
        QSize kept;
        QColor color;
    };
    const Case cases[] = {
        { { 300, 600 }, { 50, 100 }, Qt::red },
        { { 600, 300 }, { 100, 50 }, Qt::green },
        { { 40, 40 }, { 100, 100 }, Qt::blue },
    };
    for (const Case& c : cases) {
        const Result<QString> uploaded = runToEnd(
            service.uploadProfilePicture(picture(c.given.width(), c.given.height(), c.color), user));
        ASSERT_TRUE(uploaded.ok()) << uploaded.error().message.toStdString();
        EXPECT_EQ(*uploaded, path);
        const QImage image = stored();
        EXPECT_EQ(image.size(), c.kept);
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_NEAR(middle.red(), c.color.red(), 8) << "the new picture, not the old one";
        EXPECT_NEAR(middle.green(), c.color.green(), 8);
    }
}

TEST_F(ProfilePictureServiceTest, FailuresSayWhyAndKeepThePictureThere)
{
    ASSERT_TRUE(runToEnd(service.uploadProfilePicture(picture(80, 80, Qt::red), user)).ok());

    const Result<QString> empty = runToEnd(service.uploadProfilePicture(QImage(), user));
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().message, u"Failed to compress image");

    BackendClient offline(
        QUrl("http://127.0.0.1:9"), TestBackend::require().anonKey, std::make_shared<MemorySessionStore>());
    ProfilePictureService unreachable(offline.storage());
    const Result<QString> failed
        = runToEnd(unreachable.uploadProfilePicture(picture(80, 80, Qt::blue), user));
    ASSERT_FALSE(failed.ok());
    EXPECT_FALSE(failed.error().message.isEmpty());
    EXPECT_NEAR(stored().pixelColor(50, 50).red(), 255, 8) << "the old picture is still there";
}

} // namespace
