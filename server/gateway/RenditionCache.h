#pragma once

#include <QByteArray>
#include <QCache>

#include <mutex>
#include <optional>

// Finished picture renditions, so that asking again for one costs no
// decoding. Holds at most `capacity` bytes; the least recently used go
// first. Shared by the handler threads.
class RenditionCache
{
public:
    explicit RenditionCache(qsizetype capacity);

    std::optional<QByteArray> find(const QByteArray& key);
    void insert(const QByteArray& key, const QByteArray& rendition);

private:
    std::mutex m_mutex;
    QCache<QByteArray, QByteArray> m_renditions;
};
