#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The one rule for the name the preferences show for the user, in the
// window's header and in the Account tab alike.
namespace DisplayName {

inline const QString Key = QStringLiteral("profile.displayName");

// The first of "display_name", "name", "full_name" and "user_name" in the
// sign-up metadata that is text and not blank, trimmed; empty when none is.
QString metadataName(const QJsonObject& metadata);
// The address's first piece before an "@" (empty pieces dropped).
QString emailName(const QString& email);

// The name a loaded "profiles" row settles, or none when the current one
// stays: the row's own name untrimmed, else the metadata name, else (only
// while there is no name yet) the address's name.
std::optional<QString> settled(const std::optional<QString>& rowName, const QJsonObject& metadata,
    const QString& current, const QString& email);

} // namespace DisplayName
