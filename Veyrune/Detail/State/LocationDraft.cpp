#include "LocationDraft.h"

#include "MeetingLink.h"

#include "DetailState.h"

#include <QTimer>

LocationDraft::LocationDraft(
    DetailState& state, Read read, Write write, std::function<bool()> mayEdit, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_read(std::move(read))
    , m_write(std::move(write))
    , m_mayEdit(std::move(mayEdit))
    , m_lookup(LookupDelay)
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
        return m_finding ? Row::finding : Row::directions;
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

void LocationDraft::load()
{
    if (LocationText::kindOf(text()) == LocationText::Kind::address)
        lookUp();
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
    m_lookup.cancel();
    if (LocationText::kindOf(text) == LocationText::Kind::address)
        m_lookup.schedule([this] { lookUp(); });
    Q_EMIT changed();
}

void LocationDraft::lookUp()
{
    m_finding = true;
    Q_EMIT changed();
    // No map service answers here: the lookup ends on its next turn with no place.
    QTimer::singleShot(0, this, [this] {
        m_finding = false;
        Q_EMIT changed();
    });
}
