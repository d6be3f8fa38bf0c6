#include "AccessibleChildCache.h"

AccessibleChildCache::~AccessibleChildCache()
{
    for (const QAccessible::Id id : std::as_const(m_faces))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* AccessibleChildCache::child(
    int place, int count, const std::function<QAccessibleInterface*()>& make)
{
    if (place < 0 || place >= count)
        return nullptr;
    auto found = m_faces.constFind(place);
    if (found == m_faces.cend())
        found = m_faces.insert(place, QAccessible::registerAccessibleInterface(make()));
    return QAccessible::accessibleInterface(*found);
}

int AccessibleChildCache::placeOf(const QAccessibleInterface* face, int count) const
{
    for (auto it = m_faces.cbegin(); it != m_faces.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == face)
            return it.key() < count ? it.key() : -1;
    return -1;
}
