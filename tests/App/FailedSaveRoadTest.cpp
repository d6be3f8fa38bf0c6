#include "EveryDomainDevice.h"

#include "Support/StoreFile.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/EntityDescription.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Two computers of one account: the laptop changes a row, and the desktop's
// store refuses to save what its next sync pulls (a full disk, a rule of the
// store, another program holding the file's write lock past the busy wait).
// The desktop's watermark stays, so the sync after the refusal brings the
// change, for every kind that applies pulled rows.
namespace {

const QString Before = QStringLiteral("Before");
const QString After = QStringLiteral("After");

// A kind of row, its text the laptop changes, and how the laptop makes one
// (with whatever it belongs to); `make` answers the id of the row that changes.
// `refusalLine`, where set, begins the log line of the refused save.
struct Kind
{
    const char* name;
    const EntityDescription& entity;
    const char* textKey;
    std::function<QUuid(EveryDomainDevice&, const QUuid& userId)> make;
    const char* refusalLine = nullptr;
};

constexpr char GoalApplyRefusal[] = "[Sync] ERROR: Failed to save modelContext: ";

QUuid newGoal(ModelContext& store, const QString& title)
{
    return store.create<LocalGoal>(QUuid::createUuid(), title, std::nullopt)->localId();
}

QUuid newTaskNote(ModelContext& store, const QUuid& userId, const QString& text)
{
    auto* task = store.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt);
    return store
        .create<LocalTaskNote>(
            QUuid::createUuid(), text, task->localId(), userId, std::nullopt, std::nullopt, std::nullopt)
        ->localId();
}

QByteArray pictureBytes()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

const QList<Kind>& kinds()
{
    static const QList<Kind> list {
        { "goal", LocalGoal::entityDescription(), "title",
            [](EveryDomainDevice& device, const QUuid&) { return newGoal(device.context(), Before); },
            GoalApplyRefusal },
        { "goal step", LocalStep::entityDescription(), "title",
            [](EveryDomainDevice& device, const QUuid&) {
                return device.context()
                    .create<LocalStep>(
                        QUuid::createUuid(), newGoal(device.context(), QStringLiteral("Run")), Before, 1)
                    ->localId();
            },
            GoalApplyRefusal },
        { "task", LocalTask::entityDescription(), "title",
            [](EveryDomainDevice& device, const QUuid&) {
                return device.context()
                    .create<LocalTask>(QUuid::createUuid(), Before, std::nullopt)
                    ->localId();
            } },
        { "task note", LocalTaskNote::entityDescription(), "text",
            [](EveryDomainDevice& device, const QUuid& userId) {
                return newTaskNote(device.context(), userId, Before);
            } },
        { "event", LocalEvent::entityDescription(), "title",
            [](EveryDomainDevice& device, const QUuid&) {
                return device.context()
                    .create<LocalEvent>(QUuid::createUuid(), Before, std::nullopt, std::nullopt, std::nullopt)
                    ->localId();
            } },
        { "event note", LocalEventNote::entityDescription(), "text",
            [](EveryDomainDevice& device, const QUuid& userId) {
                auto* event = device.context().create<LocalEvent>(
                    QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
                return device.context()
                    .create<LocalEventNote>(QUuid::createUuid(), Before, false, event->localId(), userId,
                        std::nullopt, std::nullopt, std::nullopt)
                    ->localId();
            } },
        { "appointment", LocalAppointment::entityDescription(), "title",
            [](EveryDomainDevice& device, const QUuid&) {
                return device.context()
                    .create<LocalAppointment>(
                        QUuid::createUuid(), Before, std::nullopt, std::nullopt, std::nullopt)
                    ->localId();
            } },
        { "appointment note", LocalAppointmentNote::entityDescription(), "text",
            [](EveryDomainDevice& device, const QUuid& userId) {
                auto* appointment = device.context().create<LocalAppointment>(
                    QUuid::createUuid(), QStringLiteral("Haircut"), std::nullopt, std::nullopt, std::nullopt);
                const QDateTime now = QDateTime::currentDateTimeUtc();
                return device.context()
                    .create<LocalAppointmentNote>(QUuid::createUuid(), Before, false, appointment->localId(),
                        NoteAuthor { userId, std::nullopt, std::nullopt, std::nullopt }, now, now,
                        std::nullopt)
                    ->localId();
            } },
        { "habit", LocalHabit::entityDescription(), "title",
            [](EveryDomainDevice& device, const QUuid&) {
                return device.context()
                    .create<LocalHabit>(QUuid::createUuid(), Before, std::nullopt, HabitType::positive)
                    ->localId();
            } },
        { "odyssey", LocalOdyssey::entityDescription(), "title",
            [](EveryDomainDevice& device, const QUuid&) {
                return device.context()
                    .create<LocalOdyssey>(QUuid::createUuid(), Before, std::nullopt)
                    ->localId();
            } },
        { "note file", LocalNoteAttachment::entityDescription(), "fileName",
            [](EveryDomainDevice& device, const QUuid& userId) {
                const QUuid id = QUuid::createUuid();
                // The server takes a file's row only from whoever stored the file.
                const QString path = QStringLiteral("%1/%2.png").arg(uuidText(userId), uuidText(id));
                const QByteArray png = pictureBytes();
                EXPECT_TRUE(runToEnd(device.client().storage().upload(QStringLiteral("note-attachments"),
                                         path, png, QStringLiteral("image/png")))
                                .ok());
                const QUuid noteId = newTaskNote(device.context(), userId, QStringLiteral("See the photo"));
                device.context().create<LocalNoteAttachment>(id, noteId, userId, Before, path, png.size(),
                    QStringLiteral("image/png"), QStringLiteral("png"), std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, QStringLiteral("approved"));
                return id;
            } },
    };
    return list;
}

class FailedSaveRoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        laptop.signIn(account);
        desktop.signIn(account);
    }

    // The laptop makes a row of the kind, and the desktop has it.
    QUuid makeOnBoth(const Kind& kind)
    {
        const QUuid id = kind.make(laptop, account.userId);
        laptop.save();
        laptop.syncNow();
        desktop.syncNow();
        EXPECT_EQ(textOn(desktop, kind, id), Before);
        return id;
    }

    void changeOnLaptop(const Kind& kind, const QUuid& id)
    {
        PersistentModel* row = rowOn(laptop, kind, id);
        ASSERT_NE(row, nullptr);
        row->setValueForKey(QString::fromLatin1(kind.textKey), After);
        row->setValueForKey(u"updatedAt", QDateTime::currentDateTimeUtc());
        laptop.save();
        laptop.syncNow();
    }

    static PersistentModel* rowOn(EveryDomainDevice& device, const Kind& kind, const QUuid& id)
    {
        const auto found = device.context().fetchAll(
            kind.entity, Predicate::equal(QStringLiteral("localId"), QVariant::fromValue(id)));
        return found && !found->isEmpty() ? found->first() : nullptr;
    }

    static QString textOn(EveryDomainDevice& device, const Kind& kind, const QUuid& id)
    {
        const PersistentModel* row = rowOn(device, kind, id);
        return row ? row->valueForKey(QString::fromLatin1(kind.textKey)).toString() : QString();
    }

    const TestAccount account = TestAccount::create();
    EveryDomainDevice laptop;
    EveryDomainDevice desktop;
};

TEST_F(FailedSaveRoadTest, ARowWhoseSaveTheStoreRefusedArrivesWithTheNextSync)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const QUuid id = makeOnBoth(kind);
        changeOnLaptop(kind, id);
        {
            RefusedSaves refused(desktop.storePath(), { ModelContainer::tableName(kind.entity) });
            LogCapture log(Log::Detail::Default);
            desktop.syncNow();
            EXPECT_EQ(textOn(desktop, kind, id), Before) << "the refused save took the change back";
            if (kind.refusalLine) {
                EXPECT_TRUE(std::any_of(log.lines().cbegin(), log.lines().cend(),
                    [&kind](const QString& line) {
                        return line.startsWith(QString::fromUtf8(kind.refusalLine));
                    }))
                    << log.lines().join(u'\n').toStdString();
            }
        }
        desktop.syncNow();
        EXPECT_EQ(textOn(desktop, kind, id), After) << "read again, not passed by the watermark";
    }
}

// Another program keeps the store's write lock while the goal apply saves,
// longer than the store waits for it, and lets go before the watermark would
// be saved.
TEST_F(FailedSaveRoadTest, AGoalSavedWhileAnotherProgramLockedTheStoreArrivesWithTheNextSync)
{
    const Kind& goal = kinds().first();
    const QUuid id = makeOnBoth(goal);
    changeOnLaptop(goal, id);

    HeldWriteLock lock(desktop.storePath());
    const QMetaObject::Connection letGo
        = QObject::connect(&desktop.context(), &ModelContext::didRollback, [&lock] { lock.release(); });
    desktop.syncNow();
    QObject::disconnect(letGo);
    ASSERT_FALSE(lock.isHeld()) << "a save of the sync met the lock";
    EXPECT_EQ(textOn(desktop, goal, id), Before);

    desktop.syncNow();
    EXPECT_EQ(textOn(desktop, goal, id), After);
}

} // namespace
