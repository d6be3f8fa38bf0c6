#pragma once

#include "Veyrune/Theme/State/ImageCache.h"

#include <QHash>
#include <QList>

// The picture cache of screen tests and the gallery: it answers the addresses
// a test serves with their bytes and records every download it makes.
// Addresses it does not serve go to the network (the local backend) when the
// environment has one, and fail otherwise.
class ServedImageCache : public ImageCache
{
public:
    ServedImageCache(QString directory, bool networkAllowed);

    void serve(const QUrl& url, const QByteArray& bytes) { m_served.insert(url, bytes); }
    void serve(const QUrl& url, const QImage& picture);
    // Every download, in order (cache hits are not downloads).
    const QList<QUrl>& downloads() const { return m_downloads; }

protected:
    QCoro::Task<std::optional<QByteArray>> download(QUrl url) override;

private:
    bool m_networkAllowed;
    QHash<QUrl, QByteArray> m_served;
    QList<QUrl> m_downloads;
};
