#include "Support/RunToEnd.h"

#include "Veyrune/Notes/State/QtMediaProbe.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's probe on real files: checked-in VP8 WebMs of 64×48 pixels
// (media/make-webm-samples.cpp made them), 1.5 s and 0.5 s long, with a key
// frame at 0 s and at 1 s, decoded by Qt Multimedia.

namespace {

const QString sample = QStringLiteral(VEYRUNE_MEDIA_SAMPLES "/sample-vp8.webm");
const QString shortSample = QStringLiteral(VEYRUNE_MEDIA_SAMPLES "/short-vp8.webm");

// The sample's colour drifts from red-purple towards grey-green as it plays:
// red outweighs blue by about 170 in the first frame and 75 at one second.
double redOverBlue(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            sum += colour.red() - colour.blue();
        }
    return sum / (image.width() * image.height());
}

TEST(QtMediaProbe, ReadsAVideosFactsAndTakesItsFrameAtOneSecond)
{
    QtMediaProbe probe;
    const MediaFacts facts = runToEnd(probe.facts(sample));
    EXPECT_TRUE(facts.hasVideoTrack);
    // Qt 6.4's FFmpeg backend takes a file's length from its streams, and a
    // WebM's streams carry none: the length is then absent, never a guess.
    if (facts.durationSeconds) {
        EXPECT_NEAR(*facts.durationSeconds, 1.5, 0.1);
    }
    EXPECT_EQ(facts.width, 64);
    EXPECT_EQ(facts.height, 48);

    const std::optional<QByteArray> thumbnail = runToEnd(probe.thumbnail(sample));
    ASSERT_TRUE(thumbnail);
    QBuffer bytes(const_cast<QByteArray*>(&*thumbnail));
    QImageReader reader(&bytes);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage frame = reader.read();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), QSize(64, 48)) << "a small frame is not enlarged";
    EXPECT_LT(redOverBlue(frame), 120) << "the frame at one second, not the first";
}

TEST(QtMediaProbe, AClipShorterThanASecondGivesItsFirstFrame)
{
    QtMediaProbe probe;
    const std::optional<QByteArray> thumbnail = runToEnd(probe.thumbnail(shortSample));
    ASSERT_TRUE(thumbnail);
    const QImage frame = QImage::fromData(*thumbnail, "JPEG");
    ASSERT_FALSE(frame.isNull());
    EXPECT_GT(redOverBlue(frame), 150);
}

TEST(QtMediaProbe, AFileThatIsNoVideoGivesNoFactsAndNoThumbnail)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("not-a-video.webm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these bytes are no Matroska file");
    file.close();
    QtMediaProbe probe;
    const MediaFacts facts = runToEnd(probe.facts(path));
    EXPECT_FALSE(facts.hasVideoTrack);
    EXPECT_FALSE(facts.durationSeconds);
    EXPECT_FALSE(runToEnd(probe.thumbnail(path)));
}

} // namespace
