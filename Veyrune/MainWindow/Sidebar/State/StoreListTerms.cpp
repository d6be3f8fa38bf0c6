#include "StoreListTerms.h"

namespace StoreListTerms {

Predicate standaloneRows(bool shared)
{
    const QString sharing = QStringLiteral("isShared");
    return Predicate::isNull(QStringLiteral("deletedAt")) && Predicate::isNull(QStringLiteral("odysseyId"))
        && (shared ? Predicate::equal(sharing, true) : Predicate::notEqual(sharing, true));
}

Predicate doneRows()
{
    return Predicate::equalIgnoringCase(QStringLiteral("status"), QStringLiteral("done"));
}

Predicate openRows()
{
    return !doneRows()
        && !Predicate::equalIgnoringCase(QStringLiteral("lifecycleStatus"), QStringLiteral("cancelled"));
}

std::optional<Predicate> storeKept(const SidebarInputs& inputs, GoalSortMode mode, bool hidesCompleted)
{
    // Priority and due date break their ties by the titles' collation, and the goals' priority
    // and due day are worked out from their steps, partners' settings and recurrences: those
    // read whole. Alphabetical goes by the collation key the store keeps of the title.
    if (mode == GoalSortMode::priority || mode == GoalSortMode::dueDate)
        return std::nullopt;
    if (mode == GoalSortMode::completed || !hidesCompleted || inputs.hiddenCompletedGoals.isEmpty())
        return Predicate::all();
    // The hidden goals are the done ones but the few still shown: left out by their status,
    // which the store finds through its index however many there are, naming only those few.
    if (inputs.shownDoneGoals.isEmpty())
        return !doneRows();
    return !(doneRows() && !Predicate::inIds(QStringLiteral("localId"), inputs.shownDoneGoals));
}

Predicate activeHabits()
{
    return Predicate::notEqual(QStringLiteral("statusRaw"), QStringLiteral("archived"));
}

Predicate doneHabits()
{
    return Predicate::equalIgnoringCase(QStringLiteral("statusRaw"), QStringLiteral("done"));
}

Predicate unseenFromOthers(const std::optional<QUuid>& user)
{
    const QString author = QStringLiteral("authorUserId");
    return Predicate::isNull(QStringLiteral("lastSeenAt")) && Predicate::isNull(QStringLiteral("deletedAt"))
        && Predicate::isNotNull(author) && (user ? Predicate::notEqual(author, *user) : Predicate::all());
}

} // namespace StoreListTerms
