#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// One note of any kind as a thread or a files grid shows it.
struct ThreadNote
{
    QUuid id;
    QString text;
    std::optional<QUuid> authorUserId;
    std::optional<QString> authorName;
    std::optional<QString> authorEmail;
    std::optional<QString> authorProfilePictureUrl;
    QDateTime createdAt;
    std::optional<QDateTime> lastSeenAt;
    bool contributorsOnly = false;
    // Its last change: a note changed after it was seen is unread again.
    QDateTime updatedAt;

    friend bool operator==(const ThreadNote&, const ThreadNote&) = default;
};
