#include "WriteJournal.h"

#include "PersistentModel.h"

void WriteJournal::note(const PersistentModel* object)
{
    if (object == m_lastNoted)
        return;
    m_lastNoted = object;
    ++m_position;
    Writes& writes = m_writes[&object->entity()];
    if (writes.list.size() == Kept) {
        writes.list.clear();
        writes.knownAfter = m_position - 1;
    }
    writes.list.emplace_back(m_position, object);
}

void WriteJournal::forgetAll()
{
    // A view made at the current position must not take itself as up to date.
    ++m_position;
    m_lastNoted = nullptr;
    m_knownAfter = m_position;
    m_writes.clear();
}

std::optional<std::vector<const PersistentModel*>> WriteJournal::writtenSince(
    const EntityDescription& entity, qint64 position) const
{
    // A write after this answer is news to the one who asked, whichever object it is.
    m_lastNoted = nullptr;
    if (position < m_knownAfter)
        return std::nullopt;
    const auto found = m_writes.constFind(&entity);
    if (found == m_writes.cend())
        return std::vector<const PersistentModel*> {};
    if (position < found->knownAfter)
        return std::nullopt;
    auto first = found->list.cend();
    while (first != found->list.cbegin() && std::prev(first)->first > position)
        --first;
    std::vector<const PersistentModel*> written;
    written.reserve(std::size_t(found->list.cend() - first));
    for (auto it = first; it != found->list.cend(); ++it)
        written.push_back(it->second);
    return written;
}
