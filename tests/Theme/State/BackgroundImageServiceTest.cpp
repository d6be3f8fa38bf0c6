#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Theme/State/BackgroundImageService.h"
#include "Veyrune/Theme/State/ProfilePics.h"

#include "Veyrune/Theme/State/ImageCache.h"

namespace {

class BackgroundImageServiceTest : public testing::Test
{
protected:
    QImage picture(QSize size, QColor color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

    QImage stored(const QString& path)
    {
        const auto bytes = runToEnd(ui.backend().storage().download(ProfilePics::Bucket, path));
        EXPECT_TRUE(bytes.ok()) << (bytes ? "" : bytes.error().description().toStdString());
        return bytes ? QImage::fromData(*bytes) : QImage();
    }

    UiEnvironment ui { QUrl(TestBackend::require().url) };
    BackgroundImageService service { ui.backend().storage() };
};

TEST_F(BackgroundImageServiceTest, storesAPanelsPictureAtItsPathAndReplacesIt)
{
    const QUuid user = ui.signInNewAccount();
    const auto first = runToEnd(
        service.uploadBackgroundImage(picture({ 3000, 2000 }, Qt::red), user, BackgroundImagePanel::Sidebar));
    ASSERT_TRUE(first.ok()) << first.error().message.toStdString();
    EXPECT_EQ(*first, uuidText(user) + QStringLiteral("/sidebar_background.jpg"));
    EXPECT_EQ(stored(*first).size(), QSize(1200, 800));

    const auto second = runToEnd(service.uploadBackgroundImage(
        picture({ 1000, 2000 }, Qt::blue), user, BackgroundImagePanel::Sidebar));
    ASSERT_TRUE(second.ok()) << second.error().message.toStdString();
    EXPECT_EQ(*second, *first) << "one picture per panel, at one path";
    EXPECT_EQ(stored(*second).size(), QSize(600, 1200));

    const auto detail = runToEnd(service.uploadBackgroundImage(
        picture({ 500, 500 }, Qt::green), user, BackgroundImagePanel::DetailPane));
    ASSERT_TRUE(detail.ok());
    EXPECT_EQ(*detail, uuidText(user) + QStringLiteral("/detail_background.jpg"));
}

TEST_F(BackgroundImageServiceTest, aScaledCopyIsServedAtThePublicRenderAddress)
{
    const QUuid user = ui.signInNewAccount();
    const auto path = runToEnd(service.uploadBackgroundImage(
        picture({ 3000, 2000 }, Qt::red), user, BackgroundImagePanel::CalendarLeftPanel));
    ASSERT_TRUE(path.ok());
    const QUrl address
        = ui.backend().storage().publicUrl(ProfilePics::Bucket, *path, ImageTransform { 90, 90, 80 });
    EXPECT_TRUE(
        address.toString(QUrl::FullyEncoded).contains(u"/storage/v1/render/image/public/Profile%20Pics/"));
    const std::optional<QImage> scaled = runToEnd(ui.images().image(address));
    ASSERT_TRUE(scaled);
    EXPECT_LE(qMax(scaled->width(), scaled->height()), 90);
}

TEST_F(BackgroundImageServiceTest, aSignedOutUserIsRefusedWithTheServersReason)
{
    const auto refused = runToEnd(service.uploadBackgroundImage(
        picture({ 100, 100 }, Qt::red), QUuid::createUuid(), BackgroundImagePanel::Sidebar));
    ASSERT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error().message.isEmpty());
}

} // namespace
