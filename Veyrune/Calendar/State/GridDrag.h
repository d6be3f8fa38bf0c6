#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

// What a drag over the day and week grids shows besides its drop: the
// quarter hour the dragged item would start at, and, while a drag that
// started on one of the week grid's own blocks is under way, the two edge
// zones that page the week back or forward once the drag has rested in one
// for half a second. One page per entry into a zone: staying pages no
// further, leaving and entering again pages once more. A drop on a zone
// lands nowhere.
class GridDrag : public QObject
{
    Q_OBJECT

public:
    enum class Zone { previous, next };

    // The width of each zone, over the left and right edges of the week grid.
    static constexpr double zoneWidth = 50;
    static constexpr std::chrono::milliseconds hoverDelay { 500 };

    explicit GridDrag(QObject* parent = nullptr);

    // The zone at `x` of a week grid `width` wide; none in the middle.
    static std::optional<Zone> zoneAt(double x, double width);

    // A drag of one of the grid's own blocks begins and ends; only then do the zones page.
    void begin(bool week);
    void end();
    bool isRunning() const { return m_running; }

    // The drag moved to `slot` (invalid where none lies), in `zone` or in none.
    void moved(const QDateTime& slot, std::optional<Zone> zone);
    // The drag left the grid.
    void left();
    // The drag was let go here: whether it lands (not on a zone). Forgets the slot and the zone.
    bool dropped();

    // The quarter hour tinted under the drag; none over a zone and outside the grid.
    std::optional<QDateTime> slot() const { return m_slot; }
    std::optional<Zone> zone() const { return m_zone; }
    bool isPaging() const { return m_hover.isActive(); }

Q_SIGNALS:
    // The drag rested in a zone: show the week `days` (−7 or 7) away.
    void paged(int days);
    // The slot or the zone under the drag changed.
    void changed();

private:
    void forget();

    QTimer m_hover;
    bool m_running = false;
    bool m_week = false;
    std::optional<QDateTime> m_slot;
    std::optional<Zone> m_zone;
};
