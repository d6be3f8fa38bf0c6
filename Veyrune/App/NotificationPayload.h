#pragma once

#include "Veyrune/Platform/Foundation/NotificationCenter.h"

#include <QString>
#include <QUuid>

#include <optional>

// Reading what an app-wide notification carries. Ids count only as QUuid
// values: an id written as text, or a value of any other type, is no id, so a
// malformed post changes nothing.
namespace NotificationPayload {

std::optional<QUuid> objectId(const Notification& notification);
std::optional<QUuid> infoId(const Notification& notification, const QString& key);
std::optional<QString> infoText(const Notification& notification, const QString& key);

} // namespace NotificationPayload
