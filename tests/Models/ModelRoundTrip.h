#pragma once

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/StoredValue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The round trip every model goes through: a new object holds its declared
// defaults and its initialiser's values; every attribute, set to a value of its
// own, survives a save and a reopen of the store.
namespace ModelRoundTrip {

// The instant `run` pins the clock to while an object is made.
inline const QDateTime pinnedNow(QDate(2026, 4, 1), QTime(12, 0), Qt::UTC);
inline const QDateTime someStart(QDate(2026, 6, 3), QTime(9, 15), Qt::UTC);
inline const QUuid firstId = QUuid::fromString(QStringLiteral("{6f1c2a52-3b8e-4d0f-9a51-2c7e8b9d0a11}"));
inline const QUuid secondId = QUuid::fromString(QStringLiteral("{b2d4e6f8-1a3c-4e5f-8091-a2b3c4d5e6f7}"));
inline const QUuid thirdId = QUuid::fromString(QStringLiteral("{0a0b0c0d-1e1f-4a2b-9c3d-4e5f6a7b8c9d}"));
// The key of a link between `firstId` and `secondId`: both ids in upper-case text,
// joined by "_".
inline const QString twoIdKey
    = QStringLiteral("6F1C2A52-3B8E-4D0F-9A51-2C7E8B9D0A11_B2D4E6F8-1A3C-4E5F-8091-A2B3C4D5E6F7");

// A value of the property's kind that differs from its default and from the
// values of the model's other properties.
inline QVariant sampleValue(const PropertyEntry& entry, int index)
{
    const QDateTime base(QDate(2026, 5, 17), QTime(8, 15, 30, 125), Qt::UTC);
    switch (entry.type) {
    case ValueType::UUID:
        return QUuid::createUuid();
    case ValueType::String:
        return QStringLiteral("value of %1").arg(entry.name);
    case ValueType::Int:
        return Q_INT64_C(4294967297) + index; // the models' integers are 64-bit
    case ValueType::Int64:
        return Q_INT64_C(5000000000) + index;
    case ValueType::Double:
        return 0.5 + index;
    case ValueType::Bool:
        return entry.defaultValue ? !entry.defaultValue->constant.toBool() : true;
    case ValueType::Date:
        return base.addMSecs(index * 1001);
    case ValueType::DateList:
        return QVariant::fromValue(QList<QDateTime> { base.addDays(index), base.addDays(index + 1) });
    default:
        return {};
    }
}

inline void expectDefaults(const PersistentModel& object, const QSet<QString>& setByInitialiser)
{
    const EntityDescription& entity = object.entity();
    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        if (!entry.defaultValue || entry.isRelationship() || setByInitialiser.contains(entry.name))
            continue;
        const QVariant stored = object.value(i);
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(entity.name(), entry.name).toStdString());
        switch (entry.defaultValue->kind) {
        case DefaultValue::Kind::NewUUID:
            EXPECT_FALSE(stored.toUuid().isNull());
            break;
        case DefaultValue::Kind::Now:
            EXPECT_EQ(stored.toDateTime(), Clock::now());
            break;
        case DefaultValue::Kind::EmptyList:
            EXPECT_TRUE(stored.value<QList<QDateTime>>().isEmpty());
            break;
        case DefaultValue::Kind::Constant:
            EXPECT_EQ(stored, StoredValue::coerce(entry.type, entry.defaultValue->constant));
            break;
        }
    }
}

// Runs the whole trip for model T. `make` builds an object with the model's
// designated initialiser; `initialised` names and values what it set.
template <typename T>
void run(const std::function<std::unique_ptr<T>()>& make, const QVariantMap& initialised)
{
    Clock::setNow(pinnedNow);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roundtrip.store"));
    const EntityDescription& entity = T::entityDescription();

    std::unique_ptr<T> fresh = make();
    expectDefaults(*fresh, QSet<QString>(initialised.keyBegin(), initialised.keyEnd()));
    for (auto it = initialised.begin(); it != initialised.end(); ++it) {
        const int index = entity.indexOf(it.key());
        ASSERT_GE(index, 0) << it.key().toStdString();
        EXPECT_EQ(fresh->value(index), StoredValue::coerce(entity.property(index).type, it.value()))
            << entity.name().toStdString() << "." << it.key().toStdString();
    }

    QList<QVariant> written(entity.propertyCount());
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (entity.property(i).isRelationship())
            continue;
        written[i] = StoredValue::coerce(entity.property(i).type, sampleValue(entity.property(i), i));
        fresh->setValue(i, written[i]);
    }
    {
        auto container = ModelContainer::open(Schema::of<T>(), path);
        ASSERT_TRUE(container.ok()) << container.error().message.toStdString();
        (*container)->mainContext().insert(std::move(fresh));
        auto saved = (*container)->mainContext().save();
        ASSERT_TRUE(saved.ok()) << saved.error().message.toStdString();
    }

    auto container = ModelContainer::open(Schema::of<T>(), path);
    ASSERT_TRUE(container.ok()) << container.error().message.toStdString();
    auto fetched = (*container)->mainContext().template fetch<T>();
    ASSERT_TRUE(fetched.ok());
    ASSERT_EQ(fetched->size(), 1);
    const T* loaded = fetched->front();
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (entity.property(i).isRelationship())
            continue;
        EXPECT_EQ(loaded->value(i), written[i])
            << entity.name().toStdString() << "." << entity.property(i).name.toStdString();
        if (entity.property(i).type == ValueType::Int || entity.property(i).type == ValueType::Int64) {
            EXPECT_EQ(loaded->value(i).toLongLong(), sampleValue(entity.property(i), i).toLongLong())
                << entity.name().toStdString() << "." << entity.property(i).name.toStdString()
                << " keeps all 64 bits";
        }
    }
    Clock::reset();
}

// One case of a parameterised round-trip table: the model's name and its trip.
struct RoundTripRow
{
    std::string model;
    std::function<void()> run;
};

inline void PrintTo(const RoundTripRow& row, std::ostream* out)
{
    *out << row.model;
}

template <typename T>
RoundTripRow row(std::function<std::unique_ptr<T>()> make, QVariantMap initialised)
{
    return { T::entityName, [make, initialised] { run<T>(make, initialised); } };
}

// The case's test name: the model and its place in the table.
inline std::string rowName(const testing::TestParamInfo<RoundTripRow>& info)
{
    return info.param.model + "_" + std::to_string(info.index);
}

} // namespace ModelRoundTrip
