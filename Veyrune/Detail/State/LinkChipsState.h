#pragma once

#include "DetailSections.h"
#include "ItemLinks.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

class DetailItem;
class DetailState;

// A chip section (categories or tags): the item's chips, the entry row that
// links an existing one by name or makes a new one, the menu of all of them,
// recolouring and deletion.
//
// Every change of links stamps the item, saves and syncs (the sync sends a
// removed link as its deletion), except a habit's tag typed in by name and
// any change on a participant's view, whose item is their own settings. A
// new category or tag is uploaded at once (`uploadNew`), and deleting one
// asks the server first (`deleteOnServer`);
// only when it answered is it taken out of the store. On an item someone
// shares, only its editors change the links; others are told so.
class LinkChipsState : public QObject
{
    Q_OBJECT

public:
    enum class Kind { categories, tags };

    LinkChipsState(DetailState& state, Kind kind, std::unique_ptr<ItemLinks> links,
        DetailSections::View view = DetailSections::View::own, QObject* parent = nullptr);

    std::function<void(const ItemLinks::Entry& entry)> uploadNew;
    std::function<QCoro::Task<bool>(QUuid id)> deleteOnServer;
    // The menu opened on a catalog of `count` entries.
    std::function<void(int count)> menuOpened;

    Kind kind() const { return m_kind; }
    // The item's categories or tags, in the catalog's order, each once.
    QList<ItemLinks::Entry> chips();
    // All of them as the menu listed them when it opened.
    const QList<ItemLinks::Entry>& menuEntries() const { return m_menuEntries; }
    bool isLinked(const QUuid& id) { return m_links->linkedIds().contains(id); }
    // The links are the item's owner's to manage: shown without controls.
    bool isViewOnly();

    QString newName() const { return m_newName; }
    void setNewName(const QString& name);
    bool canAdd() const { return !m_newName.trimmed().isEmpty(); }
    // The colour a new category gets; gray until the user picks one.
    QColor newColor() const { return m_newColor; }
    void setNewColor(const QColor& color);

    // Links the entry whose name matches the trimmed text in any case (the
    // first in the catalog), or makes a new one with the trimmed name (a
    // category in the chosen colour). The row is emptied either way.
    void addByName();
    void assign(const QUuid& id);
    void unlink(const QUuid& id);
    void recolor(const QUuid& id, const QColor& color);
    bool isMenuOpen() const { return m_menuOpen; }
    void setMenuOpen(bool open);
    // Deletes a category or tag everywhere; false (with `failed`) when the server refused.
    QCoro::Task<bool> deleteEntry(QUuid id);
    // What the question before deleteEntry asks, in the words of the item's screen.
    struct Question
    {
        QString title;
        QString message;
    };
    Question deletionQuestion(const QString& name) const;

    // "#" and the colour's six upper-case hexadecimal digits.
    static QString colorText(const QColor& color);

Q_SIGNALS:
    void changed();
    void failed(QString message);

private:
    // True, with `failed`, when the user may only look at the item's links.
    bool refusedLinkChange();
    bool linkByNameStamps() const;
    // A change of links or entries, saved; stamps the item unless the view is a participant's.
    bool editLinks(const std::function<void(DetailItem&)>& change);

    DetailState& m_state;
    Kind m_kind;
    std::unique_ptr<ItemLinks> m_links;
    DetailSections::View m_view;
    QList<ItemLinks::Entry> m_menuEntries;
    QString m_newName;
    QColor m_newColor;
    bool m_menuOpen = false;
};
