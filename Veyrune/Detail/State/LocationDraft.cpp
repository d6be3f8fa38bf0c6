#include "LocationDraft.h"

#include "MeetingLink.h"

#include "DetailState.h"

LocationDraft::LocationDraft(
    DetailState& state, Read read, Write write, std::function<bool()> mayEdit, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_read(std::move(read))
    , m_write(std::move(write))
    , m_mayEdit(std::move(mayEdit))
{
    connect(&m_state, &DetailState::itemWritten, this, &LocationDraft::changed);
}

QString LocationDraft::text()
{
    DetailItem* item = m_state.item();
    return item ? m_read(*item).value_or(QString()) : QString();
}

LocationDraft::Row LocationDraft::row()
{
    switch (LocationText::kindOf(text())) {
    case LocationText::Kind::link:
        return Row::link;
    case LocationText::Kind::address:
        return Row::directions;
    case LocationText::Kind::none:
        break;
    }
    return Row::nothing;
}

std::optional<QUrl> LocationDraft::target()
{
    const QString location = text();
    switch (LocationText::kindOf(location)) {
    case LocationText::Kind::link:
        return MeetingLink::target(location, MeetingService::ofBuild());
    case LocationText::Kind::address:
        return LocationText::directionsUrl(location);
    case LocationText::Kind::none:
        break;
    }
    return std::nullopt;
}

void LocationDraft::edit(const QString& text)
{
    DetailItem* item = m_state.item();
    if (!item || (m_mayEdit && !m_mayEdit()) || text == this->text())
        return;
    m_state.store([&] {
        m_write(*item, text.isEmpty() ? std::nullopt : std::optional(text));
        item->stamp();
    });
    Q_EMIT changed();
}
