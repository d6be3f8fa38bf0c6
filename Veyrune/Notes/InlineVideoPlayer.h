#pragma once

#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QProgressBar;
class QSlider;
class QToolButton;
class QVideoWidget;

// A video with its controls: play and pause, a position slider and the
// time. It plays a local file (attachments are downloaded with the user's
// token first; the player cannot send one). Space plays and pauses. In a
// note's row it also offers to open the video in a window of its own.
class InlineVideoPlayer : public QWidget
{
    Q_OBJECT

public:
    // The controls' row under the picture, its margin included.
    static constexpr int ControlsHeight = 40;
    enum class Expanding { None, Window };

    explicit InlineVideoPlayer(QWidget* parent = nullptr, Expanding expanding = Expanding::None);
    ~InlineVideoPlayer() override;

    // The file shown at its start, waiting for Play.
    void load(const QString& localFile);
    // The file shown and started: the user asked for it by choosing the video.
    void play(const QString& localFile);
    // While the file is fetched: a busy bar in place of the picture.
    void showLoading();
    // Instead of the picture, a line saying why there is none.
    void showProblem(const QString& text);
    QMediaPlayer& player() { return *m_player; }

Q_SIGNALS:
    void expandRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void togglePlaying();
    void refreshControls();

    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QVideoWidget* m_video;
    QLabel* m_problem;
    QProgressBar* m_loading;
    QToolButton* m_playPause;
    QSlider* m_position;
    QLabel* m_time;
    QToolButton* m_expand = nullptr;
};
