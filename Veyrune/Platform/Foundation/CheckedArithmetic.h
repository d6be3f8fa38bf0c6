#pragma once

#include <concepts>
#include <limits>
#include <optional>

// Integer arithmetic that never wraps. Durations arrive as amount × unit from
// stored and synced rows, so a product can exceed 64 bits; callers either refuse
// the value (checked) or clamp it (saturating), never use a wrapped one.
namespace CheckedArithmetic {

template <std::integral T>
std::optional<T> add(T a, T b)
{
    T result;
    if (__builtin_add_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

template <std::integral T>
std::optional<T> subtract(T a, T b)
{
    T result;
    if (__builtin_sub_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

template <std::integral T>
std::optional<T> multiply(T a, T b)
{
    T result;
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

template <std::integral T>
T saturatingAdd(T a, T b)
{
    if (const auto sum = add(a, b))
        return *sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
T saturatingMultiply(T a, T b)
{
    if (const auto product = multiply(a, b))
        return *product;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

} // namespace CheckedArithmetic
