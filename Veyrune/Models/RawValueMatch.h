#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonValue>
#include <QList>
#include <QStringView>

#include <array>
#include <optional>

// Turning stored text back into an enumeration case: whole-string, case-sensitive
// equality with the case's raw string, no trimming and no synonyms.
namespace RawValueMatch {

template <std::size_t N>
std::optional<int> position(QStringView text, const std::array<QStringView, N>& rawValues)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == rawValues[i])
            return int(i);
    }
    return std::nullopt;
}

// Every case of an enumeration whose cases stand in the order of their raw strings.
template <typename E, std::size_t N>
QList<E> allCases(const std::array<QStringView, N>&)
{
    QList<E> cases;
    for (std::size_t i = 0; i < N; ++i)
        cases.append(E(i));
    return cases;
}

template <typename E, std::size_t N>
std::optional<E> caseOf(QStringView text, const std::array<QStringView, N>& rawValues)
{
    const std::optional<int> found = position(text, rawValues);
    if (!found)
        return std::nullopt;
    return E(*found);
}

// A single string that must be one of the raw strings; anything else is
// corrupted data, reported as not being `what` ("a habit status").
template <typename E, std::size_t N>
Result<E> decode(const QJsonValue& value, const std::array<QStringView, N>& rawValues, QStringView what)
{
    if (const auto found = value.isString() ? caseOf<E>(value.toString(), rawValues) : std::nullopt)
        return *found;
    return Error { QStringLiteral("Data corrupted: not %1: %2")
                       .arg(what, value.isString() ? value.toString() : QStringLiteral("(not a string)")) };
}

} // namespace RawValueMatch
