#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// An in-app toast: the twin of a local notification shown in the program's own
// toast panel while it runs.
struct Toast
{
    enum class Kind { reminder, note };

    Kind kind = Kind::reminder;
    QString title;
    QString message;
    // A goal's reminder: the toast offers to open the goal and to snooze it.
    std::optional<QUuid> goalId;
    // A note's item kind as the sync names it ("Goal", "Task" …), or "task" for a task's reminder.
    std::optional<QString> itemType;
    std::optional<QUuid> itemId;
    double durationSeconds = 5.0;
    // Stays until the user closes it.
    bool persistent = false;

    friend bool operator==(const Toast&, const Toast&) = default;
};

// The toast panel, as the application shell provides it.
class ToastPresenter
{
public:
    virtual ~ToastPresenter() = default;
    virtual void show(const Toast& toast) = 0;
};
