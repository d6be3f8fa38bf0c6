#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class AppNotices;
class NotificationDispatcher;
struct NotificationRequest;
struct NotificationResponse;

// The program's own answers to its local notifications, beside those of the
// reminders (the notification manager) and of the timer (the timer itself),
// all through the one dispatcher:
// - a clicked note notification opens that item's notes in the main window;
//   a click only opens, it never starts anything: goal reminders are the
//   notification manager's to answer, and it opens the goal without starting
//   its timer, so a goal named here without a valid note comes from a damaged
//   note notification, not a call to start work;
// - a notification shown while the program is in front is also told inside
//   the window (its toast), unless its kind shows a floating toast already.
class AppNotificationRouter : public QObject
{
    Q_OBJECT

public:
    static constexpr int OpenDelayMs = 100;

    // noteCategories: answered here. mirroredCategories: kinds that show a
    // toast of their own. isApplicationActive: whether the program is in front.
    AppNotificationRouter(NotificationDispatcher& dispatcher, AppNotices& notices, QStringList noteCategories,
        QStringList mirroredCategories, std::function<bool()> isApplicationActive, QObject* parent = nullptr);

    void respond(const NotificationResponse& response);
    void presented(const NotificationRequest& request);

private:
    AppNotices& m_notices;
    QStringList m_mirroredCategories;
    std::function<bool()> m_isApplicationActive;
};
