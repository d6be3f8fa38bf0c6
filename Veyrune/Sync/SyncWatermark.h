#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class UserDefaults;

// How far a pull has read the server: the date under "lastSyncAt" (the goal
// domain's), or under a key of its own for a domain that pulls apart from it
// ("lastTimeBlocksSync" …). A missing value, or one that is not a date, means
// nothing has been read yet, and the next pull fetches everything without a
// lower bound. The value is the newest change the server sent, never this
// machine's clock, so a skewed clock cannot make a pull skip rows.
class SyncWatermark
{
public:
    static constexpr const char* Key = "lastSyncAt";
    // Taken off the watermark when it is read and when it is written, so that
    // rows changed in the last half second before the newest seen are asked for again.
    static constexpr qint64 OverlapMs = 500;

    // The stand-in for "never synced" where a date is needed.
    static QDateTime distantPast();

    explicit SyncWatermark(UserDefaults& defaults, QString key = QString::fromLatin1(Key))
        : m_defaults(defaults)
        , m_key(std::move(key))
    { }

    std::optional<QDateTime> stored() const;
    // stored(), or distantPast() when there is none.
    QDateTime lastSyncAt() const;

    // A stored date later than now becomes now less 2 s; answers whether it did.
    bool pullBackFromFuture();
    // The pull's lower bound: the stored date less the overlap; none without one.
    std::optional<QDateTime> lowerBound() const;
    // Stores newestRowChange less the overlap when that is later than the
    // stored date; answers the stored value before and whether it moved.
    bool advance(const QDateTime& newestRowChange);
    // Back to "never synced"; the next pull fetches everything.
    void reset();

    // The newest "updated_at" among pulled rows (records with `updatedAt`);
    // none for none.
    template <typename Row>
    static std::optional<QDateTime> newestChange(const QList<Row>& rows)
    {
        std::optional<QDateTime> newest;
        for (const Row& row : rows)
            if (row.updatedAt.isValid() && (!newest || row.updatedAt > *newest))
                newest = row.updatedAt;
        return newest;
    }

private:
    UserDefaults& m_defaults;
    QString m_key;
};
