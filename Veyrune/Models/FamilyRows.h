#pragma once

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>
#include <type_traits>

// The rows a family makes for its item. Event and appointment links and
// application references also name the user who made them; the others do not.
namespace FamilyRows {

template <typename Link>
Link* makeLink(ModelContext& context, const QUuid& itemId, const QUuid& targetId, const QUuid& userId,
    const std::optional<QDateTime>& createdAt)
{
    if constexpr (std::is_constructible_v<Link, QUuid, QUuid, QUuid, std::optional<QDateTime>>)
        return context.create<Link>(itemId, targetId, userId, createdAt);
    else
        return context.create<Link>(itemId, targetId, createdAt);
}

template <typename App>
App* makeApp(ModelContext& context, const QUuid& itemId, const QUuid& userId, const QString& name,
    const QString& path, const std::optional<QString>& bundleIdentifier)
{
    if constexpr (std::is_constructible_v<App, QUuid, QUuid, QUuid, QString, QString, std::optional<QString>>)
        return context.create<App>(QUuid::createUuid(), itemId, userId, name, path, bundleIdentifier);
    else
        return context.create<App>(QUuid::createUuid(), itemId, name, path, bundleIdentifier);
}

} // namespace FamilyRows
