#pragma once

#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Unscheduled/State/UnscheduledItem.h"

#include <QPoint>

class QToolButton;
class UnscheduledPanelState;

// One row of the unscheduled panel, the same for every kind: the kind's
// symbol, the title (which opens the item), what it is and belongs to, its
// priority and difficulty, and menus for its length, time of day and, for
// records, how many blocks a drop on the calendar splits it into. Dragging
// the row carries the calendar's payload with the chosen length and split.
class UnscheduledItemRow : public CardFrame
{
    Q_OBJECT

public:
    UnscheduledItemRow(const UnscheduledItem& item, UnscheduledPanelState& panel, QColor kindColor,
        QWidget* parent = nullptr);

    const UnscheduledItem& item() const { return m_item; }
    // The same item read again after a save: its texts and stored choices
    // are shown anew; the chosen split stays, as it lives only in the row.
    void setItem(const UnscheduledItem& item, QColor kindColor);
    // What a drag of the row carries now.
    DraggableCalendarEvent payload() const;

    QToolButton* durationMenu() const { return m_duration; }
    QToolButton* timeOfDayMenu() const { return m_timeOfDay; }
    QToolButton* blocksMenu() const { return m_blocks; }
    qint64 selectedDurationMinutes() const { return m_durationMinutes; }
    qint64 selectedSplitCount() const { return m_splitCount; }

    // "15m", "1h", "1.5h".
    static QString formatDuration(qint64 minutes);
    static QList<qint64> durationOptions();

Q_SIGNALS:
    void tapped(const UnscheduledItem& item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* makeMainLine(const QColor& kindColor);
    QWidget* makeEditors();
    QToolButton* chip(const QString& name);
    void showChoices();
    void loadSelection();

    UnscheduledItem m_item;
    UnscheduledPanelState& m_panel;
    qint64 m_durationMinutes = 60;
    std::optional<TimeOfDayType> m_timeOfDayChoice;
    qint64 m_splitCount = 1;
    QWidget* m_mainLine = nullptr;
    QToolButton* m_duration = nullptr;
    QToolButton* m_timeOfDay = nullptr;
    QToolButton* m_blocks = nullptr;
    QPoint m_pressedAt;
};
