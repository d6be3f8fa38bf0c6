#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QObject>
#include <QString>

class MainWindowState;
struct Notification;

// Routes the app-wide requests to open an item, its notes or a goal's timer
// (from notifications, toasts, the menu-bar dropdown and the timeline) into
// the window's selection and notes. A request without a usable id, or naming
// an item that is not stored, changes nothing. Main thread only.
class ItemRequests : public QObject
{
    Q_OBJECT

public:
    explicit ItemRequests(MainWindowState& window, QObject* parent = nullptr);

Q_SIGNALS:
    // Bring the window forward (an item opened from the timeline).
    void activationRequested();

private:
    void openDetail(const Notification& notification, ItemKind kind, const QString& userInfoKey);
    void openNotes(const Notification& notification, ItemKind kind);
    void startTimerForGoal(const Notification& notification);
    void clearAllSelections();
    void openEntityDetail(const Notification& notification);
    void openEntityFromTimeline(const Notification& notification);
    void recordTaskUnitCompletion(const Notification& notification);

    MainWindowState& m_window;
};
