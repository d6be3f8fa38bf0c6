#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <optional>
#include <type_traits>

// The kinds of value a persisted property holds.
enum class ValueType { UUID, String, Int, Int64, Double, Bool, Date, DateList, ToOne, ToMany };

QString valueTypeName(ValueType type);

// Maps the C++ type of an accessor to its stored kind: QUuid, QString, qint64,
// double, bool, QDateTime and QList<QDateTime>, each also wrapped in
// std::optional for an optional property. The models' integers are 64-bit
// whichever of the schema's names (Int or Int64) they carry; a 32-bit int
// accessor is refused so that no value past 32 bits can wrap on its way out.
template <typename T>
constexpr ValueType storedKindOf()
{
    if constexpr (std::is_same_v<T, QUuid>)
        return ValueType::UUID;
    else if constexpr (std::is_same_v<T, QString>)
        return ValueType::String;
    else if constexpr (std::is_same_v<T, qint64>)
        return ValueType::Int;
    else if constexpr (std::is_same_v<T, double>)
        return ValueType::Double;
    else if constexpr (std::is_same_v<T, bool>)
        return ValueType::Bool;
    else if constexpr (std::is_same_v<T, QDateTime>)
        return ValueType::Date;
    else {
        static_assert(std::is_same_v<T, QList<QDateTime>>, "not a persistable value type");
        return ValueType::DateList;
    }
}

template <typename T>
struct ValueTraits
{
    using Stored = T;
    static constexpr ValueType type = storedKindOf<T>();
    static constexpr bool optional = false;
};

template <typename T>
struct ValueTraits<std::optional<T>>
{
    using Stored = T;
    static constexpr ValueType type = storedKindOf<T>();
    static constexpr bool optional = true;
};

// Conversions between accessor values and the backing data's QVariant; an
// absent optional is a null QVariant.
template <typename T>
QVariant toStoredVariant(const T& value)
{
    return QVariant::fromValue(value);
}

template <typename T>
QVariant toStoredVariant(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The backing data holds each value in its stored form, so a read finds the
// accessor's own type and copies it out (a string shares its text); only a
// value of another type is converted.
template <typename T>
const T* storedAs(const QVariant& stored)
{
    return stored.metaType() == QMetaType::fromType<T>() ? static_cast<const T*>(stored.constData())
                                                         : nullptr;
}

template <typename T>
struct FromStoredVariant
{
    static T convert(const QVariant& stored)
    {
        if (const T* value = storedAs<T>(stored))
            return *value;
        return stored.isValid() ? stored.value<T>() : T {};
    }
};

template <typename T>
struct FromStoredVariant<std::optional<T>>
{
    static std::optional<T> convert(const QVariant& stored)
    {
        if (const T* value = storedAs<T>(stored))
            return *value;
        if (!stored.isValid())
            return std::nullopt;
        return stored.value<T>();
    }
};
