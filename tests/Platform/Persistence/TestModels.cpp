#include "TestModels.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

PropertyList TestItem::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QString>(QStringLiteral("title"))
            .collatedNewestFirst(QStringLiteral("updatedAt")),
        PropertyEntry::value<qint64>(QStringLiteral("count"))
            .defaultTo(3)
            .indexedWith({ QStringLiteral("updatedAt") }),
        PropertyEntry::value<qint64>(QStringLiteral("size")).int64(),
        PropertyEntry::value<std::optional<double>>(QStringLiteral("ratio")),
        PropertyEntry::value<bool>(QStringLiteral("done")).defaultTo(false),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")).defaultNow(),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("note"))
            .defaultTo(QStringLiteral("previous")),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("seriesId")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("dueAt")),
        PropertyEntry::value<QList<QDateTime>>(QStringLiteral("blockTimes")).defaultEmpty(),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
        PropertyEntry::toMany<TestStep>(QStringLiteral("steps"), DeleteRule::Cascade),
        PropertyEntry::toMany<TestApp>(QStringLiteral("apps"), DeleteRule::Cascade),
    };
}

TestItem::TestItem(const QString& title)
{
    setTitle(title);
}

PropertyList TestStep::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).unique(),
        PropertyEntry::value<QString>(QStringLiteral("title")),
        PropertyEntry::toOne<TestItem>(QStringLiteral("item"), DeleteRule::Nullify, QStringLiteral("steps")),
        PropertyEntry::toMany<TestApp>(QStringLiteral("apps"), DeleteRule::Cascade),
    };
}

TestStep::TestStep(const QUuid& id, const QString& title)
{
    set(LocalId, id);
    set(Title, title);
}

PropertyList TestApp::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QString>(QStringLiteral("name")),
    };
}

TestApp::TestApp(const QString& name)
{
    set(Name, name);
}

PropertyList TestLink::schemaMetadata()
{
    return {
        PropertyEntry::value<QString>(QStringLiteral("compoundId")).unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("itemId")).namingParent(),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("createdAt")),
    };
}

TestLink::TestLink(const QUuid& itemId, const QUuid& tagId)
{
    set(CompoundId, uuidText(itemId) + u'_' + uuidText(tagId));
    set(ItemId, itemId);
}
