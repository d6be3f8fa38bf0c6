#include "Support/RunToEnd.h"
#include "Support/ServedImageCache.h"
#include "Support/UiTest.h"

#include <QTemporaryDir>

namespace {

class ImageCacheTest : public testing::Test
{
protected:
    ImageCacheTest() { picture.fill(Qt::magenta); }

    std::unique_ptr<ServedImageCache> cache()
    {
        auto made = std::make_unique<ServedImageCache>(dir.filePath(QStringLiteral("images")), false);
        made->serve(address, picture);
        return made;
    }

    QTemporaryDir dir;
    QImage picture { 8, 8, QImage::Format_RGB32 };
    const QUrl address { QStringLiteral(
        "http://127.0.0.1:9/storage/v1/render/image/public/P/a.jpg?width=90") };
};

TEST_F(ImageCacheTest, aPictureIsDownloadedOnceAndKeptOnDiskAcrossRuns)
{
    auto first = cache();
    EXPECT_EQ(runToEnd(first->image(address)), picture);
    EXPECT_EQ(runToEnd(first->image(address)), picture);
    EXPECT_EQ(first->downloads().size(), 1);

    auto nextRun = cache();
    EXPECT_EQ(runToEnd(nextRun->image(address)), picture);
    EXPECT_TRUE(nextRun->downloads().isEmpty()) << "read from disk";
}

TEST_F(ImageCacheTest, clearingForgetsEverything)
{
    auto images = cache();
    runToEnd(images->image(address));
    images->clear();
    runToEnd(images->image(address));
    EXPECT_EQ(images->downloads().size(), 2);
    EXPECT_TRUE(cache()->downloads().isEmpty());
}

TEST_F(ImageCacheTest, aDownloadUnderWayWhenClearedIsNotKept)
{
    auto images = cache();
    std::optional<QImage> answered;
    [](ServedImageCache& c, QUrl url, std::optional<QImage>& out) -> QCoro::Task<void> {
        out = co_await c.image(url);
    }(*images, address, answered);
    images->clear(); // the picture was replaced while the old one downloaded
    ASSERT_TRUE(Ui::waitUntil([&] { return answered.has_value(); }));
    EXPECT_EQ(answered, picture) << "its caller still gets it";
    runToEnd(images->image(address));
    EXPECT_EQ(images->downloads().size(), 2) << "but it was not kept";
    auto nextRun = cache();
    runToEnd(nextRun->image(address));
    EXPECT_TRUE(nextRun->downloads().isEmpty()) << "what the second download kept is on disk";
}

TEST_F(ImageCacheTest, concurrentRequestsShareOneDownload)
{
    auto images = cache();
    std::optional<QImage> a, b;
    [](ServedImageCache& c, QUrl url, std::optional<QImage>& out) -> QCoro::Task<void> {
        out = co_await c.image(url);
    }(*images, address, a);
    [](ServedImageCache& c, QUrl url, std::optional<QImage>& out) -> QCoro::Task<void> {
        out = co_await c.image(url);
    }(*images, address, b);
    ASSERT_TRUE(Ui::waitUntil([&] { return a && b; }));
    EXPECT_EQ(a, picture);
    EXPECT_EQ(b, picture);
    EXPECT_EQ(images->downloads().size(), 1);
}

TEST_F(ImageCacheTest, whatIsNoPictureIsNotKept)
{
    auto images = cache();
    images->serve(address, QByteArray("<html>Not Found</html>"));
    EXPECT_EQ(runToEnd(images->image(address)), std::nullopt);
    EXPECT_EQ(runToEnd(images->image(address)), std::nullopt);
    EXPECT_EQ(images->downloads().size(), 2);
}

} // namespace
