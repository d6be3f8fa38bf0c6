#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A declared content type read as exactly one media type: `type "/" subtype`
// and its parameters in HTTP's syntax. A list of types, or text a browser
// could read as another type than this server does, is none, so that what
// is checked and stored is what a browser would see.
namespace MediaType {

// The lower-case "type/subtype" of `declared` (its parameters dropped), or
// none when `declared` is not one well-formed media type.
std::optional<QString> essence(QStringView declared);

} // namespace MediaType
