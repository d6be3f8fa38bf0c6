#include "Support/QtPrinters.h"
#include "Support/RunToEnd.h"
#include "Support/SpecialFiles.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/State/BackgroundImageService.h"

#include "Veyrune/Theme/State/ImageCompression.h"
#include "Veyrune/Theme/State/PictureFile.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage decoded(const QByteArray& jpeg)
{
    return QImage::fromData(jpeg, "jpeg");
}

struct SizeCase
{
    const char* name;
    QSize source;
    QSize jpeg;
};

class CompressedJpeg : public testing::TestWithParam<SizeCase>
{ };

TEST_P(CompressedJpeg, scalesTheLongerSideToTheMaximum)
{
    QImage source(GetParam().source, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    const auto jpeg = compressedJPEGData(source, 1200, 0.8);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->startsWith("\xFF\xD8")) << "a JPEG";
    EXPECT_EQ(decoded(*jpeg).size(), GetParam().jpeg);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompressedJpeg,
    testing::Values(SizeCase { "wide", QSize(3000, 2000), QSize(1200, 800) },
        SizeCase { "tall", QSize(1000, 2000), QSize(600, 1200) },
        SizeCase { "smallSquareIsEnlarged", QSize(500, 500), QSize(1200, 1200) },
        SizeCase { "panorama", QSize(10000, 3), QSize(1200, 1) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompressedJpegTest, qualityAndTransparencyAndNothingToEncode)
{
    QImage photo(800, 600, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, random->generate() | 0xFF000000);
    EXPECT_LT(compressedJPEGData(photo, 800, 0.3)->size(), compressedJPEGData(photo, 800, 0.9)->size());

    QImage clear(100, 100, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_EQ(decoded(*compressedJPEGData(clear, 100, 0.8)).pixelColor(50, 50), QColor(Qt::black));

    EXPECT_FALSE(compressedJPEGData(QImage(), 1200, 0.8));
}

class PictureFileTest : public testing::Test
{
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

TEST_F(PictureFileTest, aLargePhotoBecomesAJpegWithinTheBucketLimit)
{
    // A noisy 4000 x 3000 picture: its PNG is tens of megabytes and compresses badly.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 3000);
    sky.setColorAt(0, QColor(0x30, 0x80, 0xd0));
    sky.setColorAt(1, QColor(0xf0, 0xc0, 0x60));
    painter.fillRect(photo.rect(), sky);
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < 200'000; ++i)
        painter.fillRect(
            QRect(random->bounded(4000), random->bounded(3000), 6, 6), QColor::fromRgb(random->generate()));
    painter.end();
    const QString path = dir.filePath(QStringLiteral("holiday.png"));
    ASSERT_TRUE(photo.save(path));

    const Result<QImage> read = runToEnd(PictureFile::read(path));
    ASSERT_TRUE(read.ok()) << read.error().message.toStdString();
    const auto jpeg = compressedJPEGData(*read, 1200, 0.8);
    ASSERT_TRUE(jpeg);
    EXPECT_LT(jpeg->size(), 5 * 1024 * 1024) << "the \"Profile Pics\" bucket takes at most 5 MB";
    EXPECT_EQ(decoded(*jpeg).size(), QSize(1200, 900));
}

TEST_F(PictureFileTest, aFileThatIsNoPictureSaysSo)
{
    const QString path = write(QStringLiteral("notes.txt"), "these are no pixels\n");
    const Result<QImage> read = runToEnd(PictureFile::read(path));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, u"\"notes.txt\" is not a picture Veyrune can read.");
}

TEST_F(PictureFileTest, aHugeFileIsRefusedBeforeReading)
{
    QFile huge(dir.filePath(QStringLiteral("huge.png")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(PictureFile::MaxBytes + 1)); // sparse: nothing is written
    huge.close();
    const Result<QImage> read = runToEnd(PictureFile::read(huge.fileName()));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, u"\"huge.png\" is too large (50 MB). Choose a picture under 50 MB.");
}

TEST_F(PictureFileTest, aMissingFileCannotBeOpened)
{
    const Result<QImage> read = runToEnd(PictureFile::read(dir.filePath(QStringLiteral("gone.jpg"))));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, u"\"gone.jpg\" cannot be opened.");
}

// A chosen pipe or device would hold the read for good, or fill memory.
TEST_F(PictureFileTest, whatIsNoRegularFileIsRefusedUnread)
{
    for (const SpecialFiles::Kind& special : SpecialFiles::all()) {
        SCOPED_TRACE(special.name);
        const QString path = dir.filePath(QStringLiteral("odd.png"));
        QFile::remove(path);
        ASSERT_TRUE(special.make(path));
        const Result<QImage> read = runToEnd(PictureFile::read(path));
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message, u"\"odd.png\" is not a regular file.");
    }
}

TEST(BackgroundImageServiceTest, aPictureThatCannotBeCompressedSendsNothing)
{
    UiEnvironment ui;
    BackgroundImageService service(ui.backend().storage());
    const auto failed = runToEnd(
        service.uploadBackgroundImage(QImage(), QUuid::createUuid(), BackgroundImagePanel::Sidebar));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, u"Failed to compress image");
}

} // namespace
