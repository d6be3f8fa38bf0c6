#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// The user's categories or tags, and one item's links to them, as the chip
// sections see them whatever the kind of item. ItemLinksOf implements it
// over a kind's link model.
class ItemLinks
{
public:
    struct Entry
    {
        QUuid id;
        QString name;
        // "#RRGGBB" for a category; none for a tag.
        std::optional<QString> colorHex;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    virtual ~ItemLinks() = default;

    // Every category or tag, in the store's order.
    virtual QList<Entry> catalog() = 0;
    virtual QSet<QUuid> linkedIds() = 0;
    // Whether a link may be made now: a kind whose links are made in the
    // signed-in user's name makes none while nobody is signed in.
    virtual bool canLink() = 0;
    // Links the item; a link that exists already is kept (the store merges
    // on the link's key).
    virtual void link(const QUuid& targetId) = 0;
    // Removes every local link of the item to the target.
    virtual void unlink(const QUuid& targetId) = 0;
    // A new category or tag; a colour only where the kind keeps one.
    virtual Entry create(const QString& name, const std::optional<QString>& colorHex) = 0;
    virtual void recolor(const QUuid& id, const std::optional<QString>& colorHex) = 0;
    // Removes the category or tag and every link to it from the store.
    virtual void removeEntry(const QUuid& id) = 0;
};
