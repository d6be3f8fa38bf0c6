#include "ItemRequests.h"

#include "MainWindowState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/ItemFamily.h"

ItemRequests::ItemRequests(MainWindowState& window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{
    AppNotices& notices = window.environment().notices;
    connect(&notices, &AppNotices::itemOpened, this, &ItemRequests::openDetail);
    connect(&notices, &AppNotices::notesOpened, this, &ItemRequests::openNotes);
    connect(&notices, &AppNotices::itemShown, this, &ItemRequests::showItem);
    connect(&notices, &AppNotices::calendarEntryOpened, this, &ItemRequests::openCalendarEntry);
    connect(&notices, &AppNotices::selectionsCleared, this, &ItemRequests::clearAllSelections);
}

void ItemRequests::openDetail(const ItemRef& item)
{
    m_window.select(item.kind, item.id);
    if (ItemKinds::carriesNotes(item.kind))
        m_window.notes().close(item.kind);
}

void ItemRequests::openNotes(const ItemRef& item)
{
    if (m_window.queries().stored(item.kind, item.id))
        m_window.notes().open(item.kind, item.id);
}

void ItemRequests::clearAllSelections()
{
    m_window.clearSelections();
    m_window.invitations().reset();
}

void ItemRequests::showItem(const ItemRef& item, ItemSection section)
{
    // Every kind opens, habits, odysseys and reminders too.
    const ItemKind kind = item.kind;
    m_window.select(kind, item.id);
    for (ItemKind other : ItemKinds::allCases()) {
        if (other != kind)
            m_window.select(other, std::nullopt);
    }
    if (!ItemKinds::carriesNotes(kind))
        return;
    if (section == ItemSection::notes) {
        if (m_window.queries().stored(kind, item.id))
            m_window.notes().open(kind, item.id);
        return;
    }
    m_window.notes().close(kind);
    // Deleting asks, as the sidebar's own delete does, for the kinds the window deletes.
    if (section == ItemSection::deletion)
        m_window.deletions().requestDelete(kind, item.id);
}

void ItemRequests::openCalendarEntry(const std::optional<ItemRef>& item)
{
    Q_EMIT activationRequested();
    m_window.setCurrentSidebarView(SidebarViewType::calendar);
    for (ItemKind kind : ItemKinds::allCases())
        m_window.select(kind, std::nullopt);
    if (item)
        m_window.select(item->kind, item->id);
}
