#pragma once

#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

// Small models of the tests' own that use every kind of value and both delete rules.
class TestStep;
class TestApp;

class TestItem final : public Model<TestItem>
{
public:
    static constexpr const char* entityName = "TestItem";
    enum Property {
        LocalId,
        Title,
        Count,
        Size,
        Ratio,
        Done,
        UpdatedAt,
        Note,
        SeriesId,
        DueAt,
        BlockTimes,
        Pending,
        Steps,
        Apps
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    explicit TestItem(const QString& title);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QString title() const { return get<QString>(Title); }
    void setTitle(const QString& v) { set(Title, v); }
    qint64 count() const { return get<qint64>(Count); }
    void setCount(qint64 v) { set(Count, v); }
    qint64 size() const { return get<qint64>(Size); }
    void setSize(qint64 v) { set(Size, v); }
    std::optional<double> ratio() const { return get<std::optional<double>>(Ratio); }
    void setRatio(std::optional<double> v) { set(Ratio, v); }
    bool done() const { return get<bool>(Done); }
    void setDone(bool v) { set(Done, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    std::optional<QString> note() const { return get<std::optional<QString>>(Note); }
    void setNote(const std::optional<QString>& v) { set(Note, v); }
    std::optional<QUuid> seriesId() const { return get<std::optional<QUuid>>(SeriesId); }
    void setSeriesId(const std::optional<QUuid>& v) { set(SeriesId, v); }
    std::optional<QDateTime> dueAt() const { return get<std::optional<QDateTime>>(DueAt); }
    void setDueAt(const std::optional<QDateTime>& v) { set(DueAt, v); }
    QList<QDateTime> blockTimes() const { return get<QList<QDateTime>>(BlockTimes); }
    void setBlockTimes(const QList<QDateTime>& v) { set(BlockTimes, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
    QList<TestStep*> steps() const { return getList<TestStep>(Steps); }
    void setSteps(const QList<TestStep*>& v) { setList(Steps, v); }
    QList<TestApp*> apps() const { return getList<TestApp>(Apps); }
    void setApps(const QList<TestApp*>& v) { setList(Apps, v); }
};

class TestStep final : public Model<TestStep>
{
public:
    static constexpr const char* entityName = "TestStep";
    enum Property { LocalId, Title, Item, Apps };
    static PropertyList schemaMetadata();

    using Model::Model;
    TestStep(const QUuid& id, const QString& title);

    QUuid localId() const { return get<QUuid>(LocalId); }
    QString title() const { return get<QString>(Title); }
    TestItem* item() const { return getOne<TestItem>(Item); }
    void setItem(TestItem* v) { setOne(Item, v); }
    QList<TestApp*> apps() const { return getList<TestApp>(Apps); }
    void setApps(const QList<TestApp*>& v) { setList(Apps, v); }
};

class TestApp final : public Model<TestApp>
{
public:
    static constexpr const char* entityName = "TestApp";
    enum Property { LocalId, Name };
    static PropertyList schemaMetadata();

    using Model::Model;
    explicit TestApp(const QString& name);

    QString name() const { return get<QString>(Name); }
};

// A link row keyed by its compound id; refers to items by UUID only, and
// names its item as its parent.
class TestLink final : public Model<TestLink>
{
public:
    static constexpr const char* entityName = "TestLink";
    enum Property { CompoundId, ItemId, CreatedAt };
    static PropertyList schemaMetadata();

    using Model::Model;
    TestLink(const QUuid& itemId, const QUuid& tagId);

    QString compoundId() const { return get<QString>(CompoundId); }
    QUuid itemId() const { return get<QUuid>(ItemId); }
};

inline Schema testSchema()
{
    return Schema::of<TestItem, TestLink>();
}
