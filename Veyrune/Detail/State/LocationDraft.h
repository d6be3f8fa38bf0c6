#pragma once

#include "Debouncer.h"
#include "LocationText.h"

#include <QObject>

#include <functional>
#include <optional>

class DetailItem;
class DetailState;

// An item's location field, for every kind that has one (events,
// appointments, reminders): every keystroke is stored as typed (an emptied
// field removes the location), stamped and saved. A street address is looked
// up three seconds after the typing stops ("Finding location..."); no map
// service answers here, so the lookup ends without a map and the card offers
// directions in the browser's map instead.
class LocationDraft : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds LookupDelay { 3000 };

    // What the row under the field shows.
    enum class Row { nothing, link, finding, directions };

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

    // The screen came into view: a stored address is looked up at once.
    void load();
    // The user typed.
    void edit(const QString& text);

Q_SIGNALS:
    void changed();

private:
    void lookUp();

    DetailState& m_state;
    Read m_read;
    Write m_write;
    std::function<bool()> m_mayEdit;
    Debouncer m_lookup;
    bool m_finding = false;
};
