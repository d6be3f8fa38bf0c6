#pragma once

#include "Veyrune/App/ItemSection.h"
#include "Veyrune/Models/ItemRef.h"

#include <QObject>

#include <optional>

class MainWindowState;

// Routes the app-wide requests to open an item, its notes or a goal's timer
// (from notifications, toasts, the menu-bar dropdown and the timeline) into
// the window's selection and notes. A request naming an item that is not
// stored changes nothing where the item must be there. Main thread only.
class ItemRequests : public QObject
{
    Q_OBJECT

public:
    explicit ItemRequests(MainWindowState& window, QObject* parent = nullptr);

Q_SIGNALS:
    // Bring the window forward (an item opened from the timeline).
    void activationRequested();

private:
    void openDetail(const ItemRef& item);
    void openNotes(const ItemRef& item);
    void clearAllSelections();
    void showItem(const ItemRef& item, ItemSection section);
    void openCalendarEntry(const std::optional<ItemRef>& item);

    MainWindowState& m_window;
};
