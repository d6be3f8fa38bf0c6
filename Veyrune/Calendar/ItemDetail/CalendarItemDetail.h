#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QDialog>

struct CalendarSources;

// The sheet a tapped calendar item opens: its kind (in its colour), its
// repeat and auto-scheduled marks, its title, and the properties of the
// record behind it (a step shows its parent's). "Open" shows the record in
// the main window; "Close" only closes.
class CalendarItemDetail : public QDialog
{
    Q_OBJECT

public:
    CalendarItemDetail(const CalendarEventItem& item, const CalendarSources& sources, bool use24HourFormat,
        QWidget* parent = nullptr);

    const CalendarEventItem& item() const { return m_item; }

Q_SIGNALS:
    // The user asked to open the record behind the item; the sheet has closed.
    void openRequested(const CalendarEventItem& item);

private:
    CalendarEventItem m_item;
};
