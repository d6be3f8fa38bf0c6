#pragma once

#include "Veyrune/Backend/UserRow.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// Sends the appearance's "users" columns one save at a time: a change while
// a save is on its way waits, and when that save returns only the newest
// waiting values go. So quick changes (a slider's steps) never race, and the
// last values are the ones the server keeps, also when the tab closed
// meanwhile.
class ProfileSaveQueue : public QObject
{
    Q_OBJECT

public:
    // Sends one payload and says whether the server took it.
    using Send = std::function<QCoro::Task<bool>(UserUpdatePayload)>;

    explicit ProfileSaveQueue(Send send, QObject* parent = nullptr);
    ~ProfileSaveQueue() override;

    void request(UserUpdatePayload payload);
    bool isSending() const;

Q_SIGNALS:
    // After each save that returned (true when the server took it).
    void saved(bool ok);

private:
    struct Line;
    static QCoro::Task<void> run(std::shared_ptr<Line> line, QPointer<ProfileSaveQueue> queue);

    std::shared_ptr<Line> m_line;
};
