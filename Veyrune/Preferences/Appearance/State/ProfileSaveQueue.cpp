#include "ProfileSaveQueue.h"

#include <QPointer>

// What a running save needs after the queue is gone.
struct ProfileSaveQueue::Line
{
    Send send;
    std::optional<UserUpdatePayload> waiting;
    bool sending = false;
};

ProfileSaveQueue::ProfileSaveQueue(Send send, QObject* parent)
    : QObject(parent)
    , m_line(std::make_shared<Line>(Line { std::move(send), std::nullopt, false }))
{ }

ProfileSaveQueue::~ProfileSaveQueue() = default;

void ProfileSaveQueue::request(UserUpdatePayload payload)
{
    m_line->waiting = std::move(payload);
    if (!m_line->sending)
        run(m_line, this);
}

bool ProfileSaveQueue::isSending() const
{
    return m_line->sending;
}

QCoro::Task<void> ProfileSaveQueue::run(std::shared_ptr<Line> line, QPointer<ProfileSaveQueue> queue)
{
    line->sending = true;
    while (line->waiting) {
        const UserUpdatePayload payload = *std::exchange(line->waiting, std::nullopt);
        const bool ok = co_await line->send(payload);
        if (queue)
            Q_EMIT queue->saved(ok);
    }
    line->sending = false;
}
