#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>
#include <variant>

// What one account may keep in storage, all buckets together. Uploads still
// under way count as well as stored objects, so that an account's uploads
// sent at once cannot each find room that only one of them has.
class StorageQuota
{
public:
    explicit StorageQuota(qint64 bytesPerAccount);

    // The bytes of an upload held against its account until it is stored or
    // refused; released when this ends.
    class Reservation
    {
    public:
        Reservation(StorageQuota& quota, QString account, qint64 bytes);
        ~Reservation();
        Reservation(Reservation&& other) noexcept;
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        Reservation& operator=(Reservation&&) = delete;

    private:
        StorageQuota* m_quota;
        QString m_account;
        qint64 m_bytes;
    };

    // How much was in use and the bound when an upload did not fit.
    struct Full
    {
        qint64 used = 0;
        qint64 limit = 0;
    };

    // Holds `bytes` for the account, or says it is full. `stored` reads what
    // the account's committed objects take (the object an upload replaces
    // left out); it is read after this upload's bytes are counted, so that of
    // two uploads at once the later always sees the earlier, stored or not.
    std::variant<Reservation, Full> reserve(
        const QString& account, qint64 bytes, const std::function<qint64()>& stored);

    qint64 limit() const { return m_limit; }

private:
    void release(const QString& account, qint64 bytes);

    const qint64 m_limit;
    std::mutex m_mutex;
    QHash<QString, qint64> m_underWay;
};
