#include "QtMediaProbe.h"

#include "MediaBackend.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QImage>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTransform>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr auto OpenTimeout = 5s;
constexpr qint64 ThumbnailAtMs = 1000;
constexpr double FastPlaybackRate = 8.0;
constexpr int ThumbnailEdge = 400;
constexpr int ThumbnailQuality = 80;

// Waits until the player has read the file, or found it unreadable.
QCoro::Task<bool> opened(QMediaPlayer& player)
{
    while (
        player.mediaStatus() == QMediaPlayer::LoadingMedia || player.mediaStatus() == QMediaPlayer::NoMedia) {
        const auto changed = co_await qCoro(&player, &QMediaPlayer::mediaStatusChanged, OpenTimeout);
        if (!changed)
            co_return false;
    }
    const QMediaPlayer::MediaStatus status = player.mediaStatus();
    co_return status != QMediaPlayer::InvalidMedia&& player.error() == QMediaPlayer::NoError;
}

// The sink's frame signal is const, which QCoro cannot await: this keeps the
// first frame that holds a picture and the first one from `fromMs` on, and
// says when it has that one or the player ran out of frames.
class FrameCatch : public QObject
{
    Q_OBJECT

public:
    FrameCatch(QMediaPlayer& player, QVideoSink& sink, qint64 fromMs)
    {
        connect(&player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                finish();
        });
        connect(&sink, &QVideoSink::videoFrameChanged, this, [this, fromMs](const QVideoFrame& frame) {
            if (!m_image.isNull())
                return;
            QImage image = frame.toImage();
            if (image.isNull())
                return;
            if (m_first.isNull())
                m_first = image;
            if (frame.startTime() >= fromMs * 1000) {
                m_image = std::move(image);
                finish();
            }
        });
    }

    // The frame from the moment on, else the first one: a clip shorter than the moment shows its start.
    const QImage& image() const { return m_image.isNull() ? m_first : m_image; }
    bool isDone() const { return m_done; }

Q_SIGNALS:
    void done();

private:
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        Q_EMIT done();
    }

    QImage m_first;
    QImage m_image;
    bool m_done = false;
};

std::optional<QByteArray> encodeThumbnail(QImage frame, int rotation)
{
    if (frame.isNull())
        return std::nullopt;
    if (rotation % 360 != 0)
        frame = frame.transformed(QTransform().rotate(rotation));
    const QImage scaled = frame.width() > ThumbnailEdge || frame.height() > ThumbnailEdge
        ? frame.scaled(ThumbnailEdge, ThumbnailEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : frame;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", ThumbnailQuality))
        return std::nullopt;
    return jpeg;
}

} // namespace

QtMediaProbe::QtMediaProbe()
{
    MediaBackend::prefer();
}

QCoro::Task<MediaFacts> QtMediaProbe::facts(QString filePath)
{
    QMediaPlayer player;
    player.setSource(QUrl::fromLocalFile(filePath));
    MediaFacts facts;
    if (!co_await opened(player))
        co_return facts;
    const QList<QMediaMetaData> tracks = player.videoTracks();
    facts.hasVideoTrack = !tracks.isEmpty() || player.hasVideo();
    if (player.duration() > 0)
        facts.durationSeconds = double(player.duration()) / 1000.0;
    QSize size = player.metaData().value(QMediaMetaData::Resolution).toSize();
    if (!size.isValid() && !tracks.isEmpty())
        size = tracks.first().value(QMediaMetaData::Resolution).toSize();
    facts.width = size.width();
    facts.height = size.height();
    co_return facts;
}

QCoro::Task<std::optional<QByteArray>> QtMediaProbe::thumbnail(QString filePath)
{
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    player.setSource(QUrl::fromLocalFile(filePath));
    if (!co_await opened(player) || !player.hasVideo())
        co_return std::nullopt;
    const int rotation = player.metaData().value(QMediaMetaData::Orientation).toInt();
    const qint64 length = player.duration();
    const qint64 moment = length > 0 ? std::min(ThumbnailAtMs, length - 1) : ThumbnailAtMs;
    FrameCatch catcher(player, sink, moment);
    // A file that tells no length cannot be sought in (Qt's FFmpeg backend
    // reads none from WebM): it is played, quickly, up to the moment.
    if (length > 0)
        player.setPosition(moment);
    else
        player.setPlaybackRate(FastPlaybackRate);
    player.play();
    if (!catcher.isDone())
        co_await qCoro(&catcher, &FrameCatch::done, OpenTimeout);
    player.stop();
    co_return co_await QtConcurrent::run(encodeThumbnail, catcher.image(), rotation);
}

#include "QtMediaProbe.moc"
