#include "LinkChipsState.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "DetailState.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <QPointer>

LinkChipsState::LinkChipsState(DetailState& state, Kind kind, std::unique_ptr<ItemLinks> links,
    DetailSections::View view, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_kind(kind)
    , m_links(std::move(links))
    , m_view(view)
    , m_newColor(ColorNames::colorFromName(QStringLiteral("gray")))
{
    connect(&m_state, &DetailState::storeChanged, this, &LinkChipsState::changed);
}

QString LinkChipsState::colorText(const QColor& color)
{
    return u'#' + ColorNames::hexString(color);
}

QList<ItemLinks::Entry> LinkChipsState::chips()
{
    const QSet<QUuid> linked = m_links->linkedIds();
    QList<ItemLinks::Entry> chips;
    if (linked.isEmpty())
        return chips;
    for (const ItemLinks::Entry& entry : m_links->catalog()) {
        if (linked.contains(entry.id))
            chips.append(entry);
    }
    return chips;
}

void LinkChipsState::setNewName(const QString& name)
{
    m_newName = name;
    Q_EMIT changed();
}

void LinkChipsState::setNewColor(const QColor& color)
{
    m_newColor = color;
    Q_EMIT changed();
}

bool LinkChipsState::isViewOnly()
{
    const DetailItem* current = m_state.item();
    return current && current->ownerKeepsConnections();
}

bool LinkChipsState::refusedLinkChange()
{
    if (m_state.canEdit())
        return false;
    // The server takes link changes of a shared item from its editors only.
    Q_EMIT failed(m_kind == Kind::categories
            ? QStringLiteral("Only the owner and editors can change the categories of this item.")
            : QStringLiteral("Only the owner and editors can change the tags of this item."));
    return true;
}

bool LinkChipsState::linkByNameStamps() const
{
    return m_kind == Kind::categories
        || visitDetailRules(m_state.kind(), [](auto rules) { return rules.tagByNameStamps; });
}

void LinkChipsState::addByName()
{
    const QString name = m_newName.trimmed();
    if (name.isEmpty() || !m_links->canLink() || refusedLinkChange())
        return;
    std::optional<QUuid> existing;
    for (const ItemLinks::Entry& entry : m_links->catalog()) {
        if (entry.name.toLower() == name.toLower()) {
            existing = entry.id;
            break;
        }
    }
    std::optional<ItemLinks::Entry> created;
    const auto linkByName = [&](DetailItem&) {
        if (existing) {
            m_links->link(*existing);
            return;
        }
        const auto color
            = m_kind == Kind::categories ? std::optional<QString>(colorText(m_newColor)) : std::nullopt;
        created = m_links->create(name, color);
        m_links->link(created->id);
    };
    // The name of an entry the item already has changes nothing; a
    // participant's link leaves their own settings unstamped.
    if (!existing || !isLinked(*existing)) {
        const bool saved = linkByNameStamps() && m_view != DetailSections::View::participant
            ? m_state.edit(linkByName)
            : m_state.editRows(linkByName);
        // A failed save rolled the new entry back, and the screen shows why:
        // the typed name stays to try again, and nothing the store lost is sent.
        if (!saved) {
            Q_EMIT changed();
            return;
        }
    }
    m_newName.clear();
    m_newColor = ColorNames::colorFromName(QStringLiteral("gray"));
    if (created && uploadNew)
        uploadNew(*created);
    Q_EMIT changed();
}

bool LinkChipsState::editLinks(const std::function<void(DetailItem&)>& change)
{
    // The link and catalogue rows carry their own change; on a participant's
    // view the item is their own settings, which a link edit leaves alone.
    if (m_view == DetailSections::View::participant)
        return m_state.editRows(change);
    return m_state.edit(change);
}

void LinkChipsState::assign(const QUuid& id)
{
    if (!m_links->canLink() || refusedLinkChange()) {
        setMenuOpen(false);
        return;
    }
    if (!isLinked(id))
        editLinks([&](DetailItem&) { m_links->link(id); });
    setMenuOpen(false);
}

void LinkChipsState::unlink(const QUuid& id)
{
    if (refusedLinkChange())
        return;
    editLinks([&](DetailItem&) { m_links->unlink(id); });
    Q_EMIT changed();
}

void LinkChipsState::recolor(const QUuid& id, const QColor& color)
{
    const QString hex = colorText(color);
    // The open menu lists the categories it opened with, each in the colour it has now.
    if (editLinks([&](DetailItem&) { m_links->recolor(id, hex); })) {
        for (ItemLinks::Entry& entry : m_menuEntries) {
            if (entry.id == id)
                entry.colorHex = hex;
        }
    }
    Q_EMIT changed();
}

void LinkChipsState::setMenuOpen(bool open)
{
    if (open && !m_menuOpen) {
        m_menuEntries = m_links->catalog();
        if (menuOpened)
            menuOpened(int(m_menuEntries.size()));
    }
    m_menuOpen = open;
    Q_EMIT changed();
}

QCoro::Task<bool> LinkChipsState::deleteEntry(QUuid id)
{
    QPointer<LinkChipsState> self(this);
    // A participant's view deletes as the owner's does: on the server first, then with the
    // entry's links of every kind, so that no item stays linked to an entry that is gone
    // and no pull brings the entry back.
    const bool deleted = deleteOnServer ? co_await deleteOnServer(id) : true;
    if (!self)
        co_return false;
    if (!deleted) {
        Q_EMIT failed(m_kind == Kind::categories ? QStringLiteral("The category could not be deleted.")
                                                 : QStringLiteral("The tag could not be deleted."));
        co_return false;
    }
    // Deleting an entry takes it off this item too: the item changed.
    editLinks([&](DetailItem&) { m_links->removeEntry(id); });
    m_menuEntries.removeIf([&id](const ItemLinks::Entry& entry) { return entry.id == id; });
    Q_EMIT changed();
    co_return true;
}

LinkChipsState::Question LinkChipsState::deletionQuestion(const QString& name) const
{
    const bool category = m_kind == Kind::categories;
    const QString noun = category ? QStringLiteral("Category") : QStringLiteral("Tag");
    const auto [heading, warning] = visitDetailRules(m_state.kind(), [](auto rules) {
        return std::pair { rules.linkDeletionTitle, rules.linkDeletionWarning };
    });
    const QString title = heading.toString().arg(noun);
    // The noun goes in first, so that a name holding "{noun}" stays as typed.
    if (!warning.isEmpty())
        return { title,
            warning.toString()
                .replace(QStringLiteral("{noun}"), noun.toLower())
                .replace(QStringLiteral("{name}"), name) };
    if (m_view == DetailSections::View::participant)
        return { title,
            QStringLiteral("Are you sure you want to delete '%1'? This action cannot be undone.").arg(name) };
    return { title, QStringLiteral("Delete '%1' from every item that has it?").arg(name) };
}
