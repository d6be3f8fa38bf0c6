#include "ItemScreen.h"
#include "MainWindowKindRules.h"

#include "Veyrune/Models/ItemFamily.h"

#include <type_traits>
#include <utility>

ItemScreen::ItemScreen(Selection selection, QObject* parent)
    : QObject(parent)
    , m_selection(std::move(selection))
{ }

void ItemScreen::openTimeTracking(ItemKind kind, const QUuid& id)
{
    const bool timed = visitFamily(
        kind, [](auto family) { return !std::is_void_v<typename decltype(family)::TimerSession>; });
    if (!timed)
        return;
    open({ kind, id, DetailScreen::Type::timeTracking });
}

void ItemScreen::openFiles(ItemKind kind, const QUuid& id)
{
    if (!visitMainWindowRules(kind, [](auto rules) { return rules.hasFiles; }))
        return;
    open({ kind, id, DetailScreen::Type::files });
}

void ItemScreen::open(Request request)
{
    if (m_selection(request.kind) != request.id || m_request == request)
        return;
    m_request = request;
    Q_EMIT changed();
}

void ItemScreen::close()
{
    if (!m_request)
        return;
    m_request.reset();
    Q_EMIT changed();
}

void ItemScreen::selectionMoved(ItemKind kind, const std::optional<QUuid>& now)
{
    if (m_request && m_request->kind == kind && now != m_request->id)
        close();
}
