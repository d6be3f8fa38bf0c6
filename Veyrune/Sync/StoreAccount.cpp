#include "StoreAccount.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentTimerSession.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventTimerSession.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitTimerSession.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QHash>
#include <QSet>

namespace {

const QString Key = QStringLiteral("storeAccount");

struct NamingColumn
{
    const EntityDescription* entity;
    QString property;
};

template <typename Model>
NamingColumn column(const char* property)
{
    return { &Model::entityDescription(), QString::fromLatin1(property) };
}

// How many rows of the columns name each account; a column that cannot be
// read names nobody.
QHash<QUuid, int> namedIn(StoreReader& reader, const QList<NamingColumn>& columns)
{
    QHash<QUuid, int> named;
    for (const NamingColumn& naming : columns) {
        (void)reader.readValues(
            *naming.entity, Predicate::all(), { naming.property }, [&named](const QVariantList& row) {
                const QUuid account = row.value(0).toUuid();
                if (!account.isNull())
                    ++named[account];
            });
    }
    return named;
}

// Rows only their maker keeps: the server hands every account its own
// alone, and this computer makes them for the account signed in.
QList<NamingColumn> madeByTheAccount()
{
    return { column<LocalTimelineSettings>("userId"), column<LocalTimerSession>("userId"),
        column<LocalHabitTimerSession>("userId"), column<LocalEventTimerSession>("userId"),
        column<LocalAppointmentTimerSession>("userId"), column<LocalParticipantSettings>("userId"),
        column<LocalParticipantProgress>("userId"), column<LocalParticipantHabitSettings>("userId") };
}

// Habit days: the account's own, and those its partners log on a habit it shares.
QList<NamingColumn> loggedDays()
{
    return { column<LocalHabitLog>("userId") };
}

// Rows that name someone else: the owner of an item shared with the store's
// account. (Notes name their authors, the account itself among them.)
QList<NamingColumn> madeByOthers()
{
    QList<NamingColumn> others;
    forEachFamily([&others](auto family) {
        using Family = decltype(family);
        const EntityDescription& items = Family::Item::entityDescription();
        const QString owner = Family::payloadWord.toString() + QStringLiteral("OwnerId");
        if (items.indexOf(owner) >= 0)
            others.append({ &items, owner });
    });
    return others;
}

std::optional<QUuid> mostNamed(const QHash<QUuid, int>& named, const QSet<QUuid>& others)
{
    std::optional<QUuid> most;
    int count = 0;
    for (auto account = named.cbegin(); account != named.cend(); ++account) {
        if (others.contains(account.key()))
            continue;
        if (account.value() > count || (account.value() == count && most && account.key() < *most)) {
            most = account.key();
            count = account.value();
        }
    }
    return most;
}

QSet<QUuid> namedAsOthers(ModelContext& store)
{
    const QHash<QUuid, int> others = namedIn(store.reader(), madeByOthers());
    return QSet<QUuid>(others.keyBegin(), others.keyEnd());
}

std::optional<QUuid> recorded(ModelContext& store)
{
    const Result<std::optional<QString>> kept = store.storedValue(Key);
    if (!kept || !*kept)
        return std::nullopt;
    const QUuid account(**kept);
    if (account.isNull())
        return std::nullopt;
    return account;
}

} // namespace

namespace StoreAccount {

std::optional<QUuid> of(ModelContext& store)
{
    if (const std::optional<QUuid> account = recorded(store))
        return account;
    return namedByRows(store);
}

std::optional<QUuid> namedByRows(ModelContext& store)
{
    const QSet<QUuid> others = namedAsOthers(store);
    if (const std::optional<QUuid> maker = mostNamed(namedIn(store.reader(), madeByTheAccount()), others))
        return maker;
    return mostNamed(namedIn(store.reader(), loggedDays()), others);
}

bool isRecorded(ModelContext& store)
{
    return recorded(store).has_value();
}

Result<void> record(ModelContext& store, const QUuid& account)
{
    store.setStoredValue(Key, account.toString(QUuid::WithoutBraces));
    return store.save();
}

Result<void> forget(ModelContext& store)
{
    store.setStoredValue(Key, std::nullopt);
    return store.save();
}

bool isAnothers(ModelContext& store, const QUuid& account)
{
    if (const std::optional<QUuid> owner = of(store))
        return *owner != account;
    // Nothing names the store's account, but it holds what others shared
    // with it: one of them signing in here is not the one they shared with.
    return !isRecorded(store) && namedAsOthers(store).contains(account);
}

} // namespace StoreAccount
