#include "RenditionCache.h"

RenditionCache::RenditionCache(qsizetype capacity)
    : m_renditions(capacity)
{ }

std::optional<QByteArray> RenditionCache::find(const QByteArray& key)
{
    std::lock_guard lock(m_mutex);
    if (const QByteArray* rendition = m_renditions.object(key))
        return *rendition;
    return std::nullopt;
}

void RenditionCache::insert(const QByteArray& key, const QByteArray& rendition)
{
    std::lock_guard lock(m_mutex);
    // A rendition larger than the whole cache is not kept (QCache drops it).
    m_renditions.insert(key, new QByteArray(rendition), rendition.size() + key.size());
}
