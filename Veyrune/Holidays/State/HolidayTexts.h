#pragma once

#include <QString>

#include <optional>

// The English description and historical note shown for a holiday, looked up
// by its name: lower-cased, without apostrophes and dots, trimmed
// ("Martin Luther King Jr. Day" is "martin luther king jr day").
namespace HolidayTexts {

QString normalisedName(const QString& name);

std::optional<QString> description(const QString& name);
std::optional<QString> history(const QString& name);

} // namespace HolidayTexts
