#pragma once

#include "DateDraft.h"

#include <QObject>

#include <functional>
#include <optional>

class DetailItem;
class DetailState;

// One of an item's own dates (start or target) as its popover edits it: the
// draft, seeded when the screen loads and when the popover opens.
//
// While the popover is open the draft is the user's: a change from outside
// (a sync pull, another screen) leaves it as it is, and nothing is written
// for it. Otherwise the draft follows the stored date, whoever wrote it: once
// the user's choice is saved, a later change made elsewhere wins and shows.
// This screen never writes its earlier choice back over it. The user's own
// quick picks ("Today", "Tomorrow") and "Clear" are saved choices too, so the
// popover's fields show them at once rather than an earlier pick that no
// longer stands, and closing the popover ends the draft.
class GuardedItemDate : public QObject
{
    Q_OBJECT

public:
    using Read = std::function<std::optional<QDateTime>(DetailItem&)>;

    GuardedItemDate(DetailState& state, Read read, QObject* parent = nullptr);

    DateDraft& draft() { return m_draft; }
    std::optional<QDateTime> stored() const;

    // The screen came into view: the draft takes the stored date.
    void seed();
    // Closing takes the stored date too: what came from outside meanwhile wins.
    void setOpen(bool open);

private:
    void storedChanged(const std::optional<QDateTime>& now);

    DetailState& m_state;
    Read m_read;
    DateDraft m_draft;
};
