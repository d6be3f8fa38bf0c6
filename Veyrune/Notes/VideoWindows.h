#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUuid>

class InlineVideoPlayer;
class LocalNoteAttachment;
class QWidget;
class StorageClient;

// One window per video attachment, 1200×800, titled with the file's name:
// opening a video whose window is open raises that window instead. The video
// is downloaded with the user's token to the cache folder and played from
// there. The registry closes its windows when it goes.
class VideoWindows : public QObject
{
    Q_OBJECT

public:
    explicit VideoWindows(StorageClient& storage, QObject* parent = nullptr);
    ~VideoWindows() override;

    // The window shows the video at its start and waits for Play: a video
    // already playing in its row goes on there, and two would play at once.
    void open(const LocalNoteAttachment& attachment);
    // Plays the attachment in `player` (one in a note's row) from its copy in
    // the cache folder, downloaded first when missing.
    void play(InlineVideoPlayer& player, const LocalNoteAttachment& attachment);
    // The open window of that attachment, if any.
    QWidget* window(const QUuid& attachmentId) const;
    int count() const;

private:
    enum class Start { atOnce, onPlay };
    void show(InlineVideoPlayer& player, const LocalNoteAttachment& attachment, Start start);

    StorageClient& m_storage;
    QHash<QUuid, QPointer<QWidget>> m_windows;
};
