#pragma once

#include "LocationText.h"

#include <QObject>

#include <functional>
#include <optional>

class DetailItem;
class DetailState;

// An item's location field, for every kind that has one (events,
// appointments, reminders): every keystroke is stored as typed (an emptied
// field removes the location), stamped and saved. No map service answers
// here, so an address is not looked up: the card offers directions to it in
// the browser's map.
class LocationDraft : public QObject
{
    Q_OBJECT

public:
    // What the row under the field shows.
    enum class Row { nothing, link, directions };

    using Read = std::function<std::optional<QString>(DetailItem&)>;
    using Write = std::function<void(DetailItem&, const std::optional<QString>&)>;

    // `mayEdit`, when given, refuses edits of someone who may only look.
    LocationDraft(DetailState& state, Read read, Write write, std::function<bool()> mayEdit = {},
        QObject* parent = nullptr);

    // The stored location, empty for none.
    QString text();
    Row row();
    // What the row's button opens: the link, or directions to the address.
    std::optional<QUrl> target();

    // The user typed.
    void edit(const QString& text);

Q_SIGNALS:
    void changed();

private:
    DetailState& m_state;
    Read m_read;
    Write m_write;
    std::function<bool()> m_mayEdit;
};
