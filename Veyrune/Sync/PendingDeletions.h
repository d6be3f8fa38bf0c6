#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

class BackendClient;
class ModelContext;
class UserDefaults;

// Rows deleted on this device whose deletion the server has not confirmed
// yet: goal steps and odyssey memberships (soft-deleted there) and the links
// of goals to tags and categories (deleted there). A deletion is recorded before its direct call
// goes out and forgotten once the server confirms it; the sync retries the
// rest on every push, and a pull that brings such a row back meanwhile has
// it removed again, so a deletion never comes back while it waits. Kept in
// the settings under `Key`; main thread only.
class PendingDeletions
{
public:
    enum class Kind { goalStep, goalTag, goalCategory, odysseyItem };

    struct Entry
    {
        Kind kind = Kind::goalStep;
        // The step's or membership's id; the goal's id for a link.
        QUuid id;
        // The tag's or category's id for a link.
        QUuid targetId;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static inline const QString Key = QStringLiteral("sync.pendingDeletions");

    explicit PendingDeletions(UserDefaults& defaults)
        : m_defaults(defaults)
    { }

    QList<Entry> entries() const;
    bool isEmpty() const { return entries().isEmpty(); }
    void record(const Entry& entry);
    void forget(const Entry& entry);

    // Sends one deletion; a row the server no longer has counts as deleted.
    static QCoro::Task<BackendResult<void>> send(BackendClient& client, Entry entry);
    // Records the deletion, sends it, and forgets it when the server took it.
    QCoro::Task<BackendResult<void>> deleteNow(BackendClient& client, Entry entry);
    // Sends every recorded deletion; the confirmed ones are forgotten. A
    // refused one stays for the next round; a transfer failure ends the round.
    QCoro::Task<BackendResult<void>> retry(BackendClient& client);
    // Removes local rows that a pull brought back while their deletion waits.
    void purgeReturned(ModelContext& context) const;

private:
    void store(const QList<Entry>& entries);

    UserDefaults& m_defaults;
};
