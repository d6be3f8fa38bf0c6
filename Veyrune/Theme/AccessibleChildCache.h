#pragma once

#include <QAccessible>
#include <QHash>

#include <functional>

// The faces on the accessibility bus of children that have no object of
// their own (a list's rows, a row's or a widget's painted parts). Each is
// made the first time it is asked for, registered with the bus and kept by
// its place, so a screen reader that asks twice meets the same face; all of
// them go with the cache. A face is read by its place, so a child that is
// gone (the list grew shorter) is no longer found, though its face stays
// until the cache goes.
class AccessibleChildCache
{
public:
    AccessibleChildCache() = default;
    ~AccessibleChildCache();
    AccessibleChildCache(const AccessibleChildCache&) = delete;
    AccessibleChildCache& operator=(const AccessibleChildCache&) = delete;

    // The face of the child at `place` of `count`, made by `make` the first
    // time; none for a place outside them.
    QAccessibleInterface* child(int place, int count, const std::function<QAccessibleInterface*()>& make);
    // The place of `face` among `count` children; -1 for a face that is not one of them.
    int placeOf(const QAccessibleInterface* face, int count) const;

private:
    QHash<int, QAccessible::Id> m_faces;
};
