#include "StoreFixture.h"

#include <QCoreApplication>

// Values kept beside the rows reach the disk with the save of the changes
// made before them, or not at all.
namespace {

class StoreValuesTest : public StoreFixture
{
protected:
    std::optional<QString> valueOf(const QString& key)
    {
        const Result<std::optional<QString>> value = context().storedValue(key);
        EXPECT_TRUE(value.ok());
        return value.ok() ? *value : std::nullopt;
    }
};

TEST_F(StoreValuesTest, AValueIsSavedWithTheRowsChangedBeforeIt)
{
    context().create<TestItem>(QStringLiteral("pulled"));
    context().setStoredValue(QStringLiteral("mark"), QStringLiteral("7"));
    EXPECT_EQ(valueOf(QStringLiteral("mark")), QStringLiteral("7")) << "seen before the save";
    ASSERT_TRUE(context().save().ok());

    reopen();
    EXPECT_EQ(all<TestItem>().size(), 1);
    EXPECT_EQ(valueOf(QStringLiteral("mark")), QStringLiteral("7"));
}

// Those who follow saves to learn what the store holds (the reminders armed
// after a sync, the open screens) must be able to tell a save of values alone
// from one that changed a row.
TEST_F(StoreValuesTest, ASaveOfValuesAloneNamesNoChangedModel)
{
    QList<QSet<QString>> saves;
    QObject::connect(
        &context(), &ModelContext::didSave, [&](const QSet<QString>& changed) { saves.append(changed); });
    context().setStoredValue(QStringLiteral("mark"), QStringLiteral("8"));
    ASSERT_TRUE(context().save().ok());
    context().create<TestItem>(QStringLiteral("pulled"));
    context().setStoredValue(QStringLiteral("mark"), QStringLiteral("9"));
    ASSERT_TRUE(context().save().ok());

    ASSERT_EQ(saves.size(), 2);
    EXPECT_TRUE(saves[0].isEmpty());
    EXPECT_FALSE(saves[1].isEmpty());
}

TEST_F(StoreValuesTest, AFailedSaveKeepsNeitherTheRowsNorTheValue)
{
    context().setStoredValue(QStringLiteral("mark"), QStringLiteral("1"));
    TestItem* first = context().create<TestItem>(QStringLiteral("first"));
    TestItem* second = context().create<TestItem>(QStringLiteral("second"));
    ASSERT_TRUE(context().save().ok());

    first->setTitle(QStringLiteral("edited"));
    second->setLocalId(first->localId()); // two rows cannot share a unique value
    context().setStoredValue(QStringLiteral("mark"), QStringLiteral("2"));
    ASSERT_FALSE(context().save().ok());
    EXPECT_EQ(valueOf(QStringLiteral("mark")), QStringLiteral("1")) << "rolled back with the rows";

    reopen();
    EXPECT_EQ(valueOf(QStringLiteral("mark")), QStringLiteral("1"));
    QStringList titles;
    for (const TestItem* item : all<TestItem>())
        titles.append(item->title());
    EXPECT_FALSE(titles.contains(QStringLiteral("edited")));
}

// A fetch writes pending changes into an open transaction, which is taken back
// out at the end of the turn when nothing saves: the value stays pending with them.
TEST_F(StoreValuesTest, AValueTakenBackOutOfTheStoreStaysForTheNextSave)
{
    context().create<TestItem>(QStringLiteral("pending"));
    context().setStoredValue(QStringLiteral("mark"), QStringLiteral("3"));
    ASSERT_EQ(all<TestItem>().size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(valueOf(QStringLiteral("mark")), QStringLiteral("3"));
    ASSERT_TRUE(context().save().ok());

    reopen();
    EXPECT_EQ(valueOf(QStringLiteral("mark")), QStringLiteral("3"));
}

TEST_F(StoreValuesTest, RemovingEveryValueLeavesTheStoreItsOwnKeys)
{
    context().setStoredValue(QStringLiteral("first"), QStringLiteral("1"));
    context().setStoredValue(QStringLiteral("second"), QStringLiteral("2"));
    ASSERT_TRUE(context().save().ok());
    context().setStoredValue(QStringLiteral("third"), QStringLiteral("3"));
    ASSERT_TRUE(context().removeStoredValues().ok());
    ASSERT_TRUE(context().save().ok());

    reopen(); // the store's schema version is still there, or this fails
    for (const char* key : { "first", "second", "third" })
        EXPECT_EQ(valueOf(QString::fromLatin1(key)), std::nullopt) << key;
}

} // namespace
