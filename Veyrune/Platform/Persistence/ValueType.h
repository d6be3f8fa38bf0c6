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

// Whether T is one of the C++ types storedKindOf() maps to a kind.
template <typename T>
inline constexpr bool isStoredType
    = std::is_same_v<T,
          QUuid> || std::is_same_v<T, QString> || std::is_same_v<T, qint64> || std::is_same_v<T, double> || std::is_same_v<T, bool> || std::is_same_v<T, QDateTime> || std::is_same_v<T, QList<QDateTime>>;

template <typename T>
struct WithoutOptionalOf
{
    using Type = T;
};

template <typename T>
struct WithoutOptionalOf<std::optional<T>>
{
    using Type = T;
};

// The value type of an accessor, optional or not.
template <typename T>
using WithoutOptional = typename WithoutOptionalOf<T>::Type;

// Whether a property of kind `type` stores a value of T as T: Int and Int64
// both hold a qint64.
template <typename T>
constexpr bool storesAsGiven(ValueType type)
{
    constexpr ValueType kind = storedKindOf<T>();
    return type == kind || (kind == ValueType::Int && type == ValueType::Int64);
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
// value of another type is converted. Qt's own value types have one type
// record in the process, so the stored value's record is compared with the
// accessor's in place; asking the variant for its type is a call into Qt per
// read, and a calendar rebuild reads hundreds of thousands of fields.
template <typename T>
[[gnu::noinline]] const T* storedAsByMetaType(const QVariant& stored)
{
    return stored.metaType() == QMetaType::fromType<T>() ? static_cast<const T*>(stored.constData())
                                                         : nullptr;
}

// The two in-place tests are small enough to be inlined into every read; the
// rare comparison through Qt stays out of line.
template <typename T>
const T* storedAs(const QVariant& stored)
{
    const QVariant::Private& data = stored.data_ptr();
    const QtPrivate::QMetaTypeInterface* type = data.typeInterface();
    if (type == QMetaType::fromType<T>().iface()) [[likely]]
        return &data.get<T>();
    if (!type)
        return nullptr;
    return storedAsByMetaType<T>(stored);
}

// Whether the variant holds no value at all, tested in place like the type.
inline bool isAbsent(const QVariant& stored)
{
    return stored.data_ptr().typeInterface() == nullptr;
}

template <typename T>
struct FromStoredVariant
{
    static T convert(const QVariant& stored)
    {
        if (const T* value = storedAs<T>(stored))
            return *value;
        return isAbsent(stored) ? T {} : stored.value<T>();
    }
};

template <typename T>
struct FromStoredVariant<std::optional<T>>
{
    static std::optional<T> convert(const QVariant& stored)
    {
        if (const T* value = storedAs<T>(stored))
            return *value;
        if (isAbsent(stored))
            return std::nullopt;
        return stored.value<T>();
    }
};
