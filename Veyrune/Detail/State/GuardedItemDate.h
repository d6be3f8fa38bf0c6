#pragma once

#include "DateDraft.h"

#include <QObject>

#include <functional>
#include <optional>

class DetailItem;
class DetailState;

// One of an item's own dates (start or target) as its popover edits it: the
// draft, seeded when the screen loads and when the popover opens, and the
// guard that keeps the date the user chose while the popover is closed.
//
// When the stored date changes:
// - by this screen (a pick, a quick pick, Clear, a start date or time of day
//   that moved it), the draft follows, an emptied date included;
// - from outside (a sync pull, another screen) while the popover is open,
//   nothing happens; within the draft's day, the draft takes the new time;
//   otherwise a date this screen set is written back (marked pending, saved,
//   without a new change time) and again 50 ms later if it was overwritten
//   once more; a draft the screen only loaded, or no draft, takes the new
//   date, so an outside change wins over a date the user never touched.
class GuardedItemDate : public QObject
{
    Q_OBJECT

public:
    using Read = std::function<std::optional<QDateTime>(DetailItem&)>;
    using Write = std::function<void(DetailItem&, const std::optional<QDateTime>&)>;

    static constexpr int RecheckMs = 50;

    GuardedItemDate(DetailState& state, Read read, Write write, QObject* parent = nullptr);

    DateDraft& draft() { return m_draft; }
    std::optional<QDateTime> stored() const;

    // The screen came into view: the draft takes the stored date.
    void seed();
    void setOpen(bool open);

Q_SIGNALS:
    // The guard wrote the draft back over an outside change.
    void restored();

private:
    void storedChanged(const std::optional<QDateTime>& now);
    void restore(const QDateTime& chosen);

    DetailState& m_state;
    Read m_read;
    Write m_write;
    DateDraft m_draft;
    // The draft holds a date this screen wrote, not merely one it loaded.
    bool m_chosen = false;
    // Moves with every restore and every write of this screen.
    quint64 m_generation = 0;
};
