#pragma once

#include "DetailItem.h"

#include <QObject>

class DetailState;

// A level card's slider (priority or difficulty, 1 to 10): the position
// while the user drags, the level the item has otherwise. Letting go stores
// the whole level; dragging writes nothing. A level changed elsewhere moves
// the slider.
class LevelDraft : public QObject
{
    Q_OBJECT

public:
    LevelDraft(DetailState& state, DetailItem::Level level, QObject* parent = nullptr);

    DetailItem::Level level() const { return m_level; }
    double value() const { return m_value; }
    // The whole level the position shows (truncated, as the card's text says it).
    int shownLevel() const { return int(m_value); }

    // The screen came into view: the slider takes the item's level (absentLevel without one).
    void load();
    // Where the slider stands for an item without a level: 1, an odyssey's 5.
    double absentLevel = 1.0;
    void drag(double value);
    // The user let go: the nearest whole level is stored (halves away from zero).
    void release(double value);

Q_SIGNALS:
    void valueChanged(double value);

private:
    void show(double value);
    double draftOf(const std::optional<qint64>& level) const { return level ? double(*level) : absentLevel; }

    DetailState& m_state;
    DetailItem::Level m_level;
    double m_value = 1.0;
};
