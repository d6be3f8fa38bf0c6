#pragma once

#include <QCache>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <optional>

// The program's store of downloaded pictures, keyed by their full address (a
// picture's size is part of it): in memory for this run and on disk in the
// XDG cache folder across runs. A cached picture is used whatever its age;
// clear() is how a replaced picture gets fetched again. Files are read,
// written and decoded on a worker thread, so the UI never waits on them.
class ImageCache : public QObject
{
    Q_OBJECT

public:
    // Downloads larger than this are abandoned.
    static constexpr qint64 MaxDownloadBytes = 20 * 1024 * 1024;

    explicit ImageCache(QString directory = defaultDirectory(), QObject* parent = nullptr);
    ~ImageCache() override;

    static QString defaultDirectory();

    // The picture at `url`: from memory, else from disk, else downloaded (and
    // then kept). None when the download fails or its bytes are no picture.
    // Requests for one address while it loads share the one download.
    QCoro::Task<std::optional<QImage>> image(QUrl url);

    // Forgets every picture, in memory and on disk, at once. Downloads under
    // way still answer their callers but are not kept.
    void clear();

protected:
    // The bytes at the address, whatever the answer's status (an error page
    // simply does not decode); none when the transfer failed. Tests serve
    // their own pictures here.
    virtual QCoro::Task<std::optional<QByteArray>> download(QUrl url);

private:
    QCoro::Task<std::optional<QImage>> load(QUrl url, quint64 generation);
    QString filePath(const QUrl& url) const;

    QString m_directory;
    QNetworkAccessManager m_network;
    QCache<QUrl, QImage> m_memory;
    QHash<QUrl, QFuture<std::optional<QImage>>> m_loading;
    quint64 m_generation = 0;
};
