#include "InlineVideoPlayer.h"

#include "Veyrune/Notes/State/MediaBackend.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

QString clock(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    if (seconds < 3600)
        return QString::asprintf("%lld:%02lld", seconds / 60, seconds % 60);
    return QString::asprintf("%lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

} // namespace

namespace {

// Drawn over the picture, so white whatever the theme.
QIcon whiteSymbol(const QString& name)
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::paint(painter, QRectF(0, 0, 28, 28), name, ThemeColors::onFill());
    return QIcon(pixmap);
}

QMediaPlayer* newPlayer(QObject* parent)
{
    MediaBackend::prefer();
    return new QMediaPlayer(parent);
}

} // namespace

InlineVideoPlayer::InlineVideoPlayer(QWidget* parent, Expanding expanding)
    : QWidget(parent)
    , m_player(newPlayer(this))
    , m_audio(new QAudioOutput(this))
    , m_video(new QVideoWidget(this))
    , m_problem(new QLabel(this))
    , m_loading(new QProgressBar(this))
    , m_playPause(new QToolButton(this))
    , m_position(new QSlider(Qt::Horizontal, this))
    , m_time(new QLabel(this))
{
    setObjectName(QStringLiteral("videoPlayer"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Video Player"));
    // Its controls read on the window's own colour wherever it lies, a note's row included.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    m_video->setMinimumSize(320, 180);
    m_video->setAccessibleName(QStringLiteral("Video"));
    // Black around a picture of another shape, and before the first frame.
    QPalette dark = m_video->palette();
    dark.setColor(QPalette::Window, ThemeColors::mediaGround());
    m_video->setPalette(dark);
    m_video->setAutoFillBackground(true);
    layout->addWidget(m_video, 1);
    m_problem->setObjectName(QStringLiteral("videoProblem"));
    m_problem->setAlignment(Qt::AlignCenter);
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->hide();
    layout->addWidget(m_problem, 1);
    m_loading->setObjectName(QStringLiteral("videoLoading"));
    m_loading->setAccessibleName(QStringLiteral("Loading video"));
    m_loading->setRange(0, 0);
    m_loading->setTextVisible(false);
    m_loading->setMaximumWidth(160);
    m_loading->hide();
    layout->addWidget(m_loading, 1, Qt::AlignCenter);
    auto* controlsRow = new QWidget(this);
    controlsRow->setFixedHeight(ControlsHeight - layout->contentsMargins().bottom());
    auto* controls = new QHBoxLayout(controlsRow);
    controls->setContentsMargins(12, 0, 12, 0);
    m_playPause->setObjectName(QStringLiteral("playPause"));
    m_playPause->setAutoRaise(true);
    m_playPause->setIconSize(QSize(20, 20));
    m_position->setObjectName(QStringLiteral("videoPosition"));
    m_position->setAccessibleName(QStringLiteral("Position"));
    m_time->setObjectName(QStringLiteral("videoTime"));
    TextStyle::setSize(*m_time, TextStyle::Size::Caption);
    controls->addWidget(m_playPause);
    controls->addWidget(m_position, 1);
    controls->addWidget(m_time);
    layout->addWidget(controlsRow);
    if (expanding == Expanding::Window) {
        m_expand = new QToolButton(this);
        m_expand->setObjectName(QStringLiteral("videoExpand"));
        m_expand->setAccessibleName(QStringLiteral("Open in a Window"));
        m_expand->setToolTip(QStringLiteral("Open in a Window"));
        m_expand->setIcon(whiteSymbol(QStringLiteral("arrow.up.left.and.arrow.down.right")));
        m_expand->setIconSize(QSize(14, 14));
        m_expand->setFixedSize(30, 30);
        // White on black at 60 % over the picture: the frame under it still shows, and the
        // symbol reads at 4.5:1 even over a white one.
        ButtonLook::setFilled(*m_expand, ThemeColors::shade(0.6));
        connect(m_expand, &QToolButton::clicked, this, &InlineVideoPlayer::expandRequested);
    }
    connect(m_playPause, &QToolButton::clicked, this, &InlineVideoPlayer::togglePlaying);
    connect(m_position, &QSlider::sliderMoved, m_player, [this](int at) { m_player->setPosition(at); });
    connect(m_player, &QMediaPlayer::durationChanged, this, &InlineVideoPlayer::refreshControls);
    connect(m_player, &QMediaPlayer::positionChanged, this, &InlineVideoPlayer::refreshControls);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &InlineVideoPlayer::refreshControls);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
        [this](QMediaPlayer::Error, const QString& text) { showProblem(text); });
    refreshControls();
}

InlineVideoPlayer::~InlineVideoPlayer()
{
    m_player->stop();
}

void InlineVideoPlayer::showLoading()
{
    m_video->hide();
    m_problem->hide();
    m_loading->show();
}

void InlineVideoPlayer::load(const QString& localFile)
{
    m_loading->hide();
    m_problem->hide();
    m_video->show();
    m_player->setSource(QUrl::fromLocalFile(localFile));
}

void InlineVideoPlayer::play(const QString& localFile)
{
    load(localFile);
    m_player->play();
}

void InlineVideoPlayer::showProblem(const QString& text)
{
    m_loading->hide();
    m_video->hide();
    m_problem->setText(text);
    m_problem->show();
}

void InlineVideoPlayer::togglePlaying()
{
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
    else
        m_player->play();
}

void InlineVideoPlayer::refreshControls()
{
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState;
    m_playPause->setIcon(
        Symbols::icon(playing ? QStringLiteral("stop.circle.fill") : QStringLiteral("play.fill"), palette()));
    m_playPause->setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    m_position->setRange(0, int(std::min<qint64>(m_player->duration(), std::numeric_limits<int>::max())));
    if (!m_position->isSliderDown())
        m_position->setValue(int(std::min<qint64>(m_player->position(), std::numeric_limits<int>::max())));
    // A file that tells no length (Qt's FFmpeg backend reads none from WebM)
    // cannot be sought in: its time is the position alone.
    const bool known = m_player->duration() > 0;
    m_position->setEnabled(known);
    m_time->setText(known ? clock(m_player->position()) + QStringLiteral(" / ") + clock(m_player->duration())
                          : clock(m_player->position()));
}

void InlineVideoPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_expand)
        return;
    m_expand->adjustSize();
    m_expand->move(width() - m_expand->width() - 8, 8);
    m_expand->raise();
}

void InlineVideoPlayer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        togglePlaying();
        return;
    }
    QWidget::keyPressEvent(event);
}
