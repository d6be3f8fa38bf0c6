#include "UnreadNotes.h"

#include <QHash>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

template <typename Note>
void collect(QList<UnreadNoteItem>& found, const QList<Note*>& notes,
    const QList<typename NoteTraits<Note>::Item*>& items, const QUuid& userId)
{
    using Item = typename NoteTraits<Note>::Item;
    QList<Note*> unseen;
    for (Note* note : notes) {
        if (UnreadNotes::isUnseenFromOthers(*note, userId))
            unseen.append(note);
    }
    // Most of the time every note was read: the items need no index.
    if (unseen.isEmpty())
        return;
    QHash<QUuid, Item*> byId;
    byId.reserve(items.size());
    for (Item* item : items)
        byId.insert(item->localId(), item);
    for (Note* note : unseen) {
        Item* item = byId.value(NoteTraits<Note>::itemOf(*note));
        if (item && !item->deletedAt())
            found.append(UnreadNoteItem(note, item));
    }
}

} // namespace

ItemKind UnreadNoteItem::kind() const
{
    return std::visit(
        [](const auto& held) { return NoteTraits<std::remove_pointer_t<decltype(held.first)>>::kind; },
        m_held);
}

QUuid UnreadNoteItem::id() const
{
    return std::visit([](const auto& held) { return held.first->localId(); }, m_held);
}

QUuid UnreadNoteItem::itemId() const
{
    return std::visit([](const auto& held) { return held.second->localId(); }, m_held);
}

std::optional<QString> UnreadNoteItem::authorName() const
{
    return std::visit([](const auto& held) { return held.first->authorName(); }, m_held);
}

std::optional<QString> UnreadNoteItem::authorEmail() const
{
    return std::visit([](const auto& held) { return held.first->authorEmail(); }, m_held);
}

QDateTime UnreadNoteItem::createdAt() const
{
    return std::visit([](const auto& held) { return held.first->createdAt(); }, m_held);
}

QString UnreadNoteItem::text() const
{
    return std::visit([](const auto& held) { return held.first->text(); }, m_held);
}

QString UnreadNoteItem::itemTitle() const
{
    return std::visit([](const auto& held) { return held.second->title(); }, m_held);
}

void UnreadNoteItem::markSeen(const QDateTime& now) const
{
    std::visit([&now](const auto& held) { held.first->setLastSeenAt(now); }, m_held);
}

namespace UnreadNotes {

QList<UnreadNoteItem> unreadNotes(const std::optional<QUuid>& userId, const NoteSources& sources)
{
    QList<UnreadNoteItem> found;
    if (!userId)
        return found;
    collect(found, sources.goalNotes, sources.goals, *userId);
    collect(found, sources.habitNotes, sources.habits, *userId);
    collect(found, sources.taskNotes, sources.tasks, *userId);
    collect(found, sources.eventNotes, sources.events, *userId);
    collect(found, sources.appointmentNotes, sources.appointments, *userId);
    collect(found, sources.odysseyNotes, sources.odysseys, *userId);
    std::stable_sort(found.begin(), found.end(),
        [](const UnreadNoteItem& a, const UnreadNoteItem& b) { return a.createdAt() > b.createdAt(); });
    return found;
}

QString preview(const QString& text)
{
    constexpr int limit = 60;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int counted = 0;
    while (graphemes.toNextBoundary() != -1) {
        if (++counted == limit) {
            const qsizetype end = graphemes.position();
            return end == text.size() ? text : text.left(end) + QStringLiteral("...");
        }
    }
    return text;
}

QString authorText(const std::optional<QString>& name, const std::optional<QString>& email)
{
    if (name && !name->isEmpty())
        return *name;
    if (email)
        return *email;
    return QStringLiteral("Unknown User");
}

} // namespace UnreadNotes
