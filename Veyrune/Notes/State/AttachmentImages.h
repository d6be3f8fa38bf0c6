#pragma once

#include <QByteArray>
#include <QCache>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <optional>

class StorageClient;

// Pictures of attachments, which nobody may read by address: fetched with
// the user's token through the storage client (a rendition 400 wide for
// previews, the whole picture in its proportions, the stored file for the viewer), decoded on a worker thread
// and kept in memory for the run. Rows and cards ask on every paint; the first ask starts the load and
// loaded() says when to paint again.
class AttachmentImages : public QObject
{
    Q_OBJECT

public:
    enum class Size { Preview, Full };
    // A preview's width in pixels; a narrower picture comes as it is.
    static constexpr int PreviewWidth = 400;

    explicit AttachmentImages(StorageClient& storage, QObject* parent = nullptr);
    ~AttachmentImages() override;

    // The picture once loaded; none while it loads or when it cannot be had.
    const QImage* image(const QString& path, Size size);
    // Whether it is loaded, without starting a load: for what is not painted.
    bool isLoaded(const QString& path, Size size) const;
    // Whether loading it failed (the screen shows the file's symbol then).
    bool failed(const QString& path, Size size) const;
    // Whether it is on its way (asked for, neither loaded nor failed yet).
    bool isLoading(const QString& path, Size size) const;
    // The picture's width and height in pixels, once its bytes have come in
    // either size (a rendition keeps the file's proportions), read from the
    // file's header; kept for the run after the picture itself has gone.
    std::optional<QSize> shapeOf(const QString& path) const;

Q_SIGNALS:
    void loaded(const QString& path);
    // The picture's shape became known, just before loaded() says so of it.
    void shapeLearned(const QString& path);

protected:
    // The stored bytes; none when the server refused or was not reached.
    // Tests serve their own pictures here.
    virtual QCoro::Task<std::optional<QByteArray>> fetch(QString path, Size size);

private:
    QCoro::Task<void> load(QString path, Size size);
    static QString keyOf(const QString& path, Size size);
    // A picture's shape from its header, or from the decoded picture when the
    // header gives none; the first one found stands.
    void learnShape(const QString& path, const QSize& inHeader, const QSize& decoded);

    StorageClient& m_storage;
    QCache<QString, QImage> m_images;
    QSet<QString> m_loading;
    QSet<QString> m_failed;
    QHash<QString, QSize> m_shapes;
};
