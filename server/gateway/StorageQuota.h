#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>
#include <variant>

// What one account may keep in storage, all buckets together: its bytes as
// the disk keeps them (each object at least one block, and a whole number
// of blocks) and the number of its objects, each a row and a file. Uploads
// still under way count as well as stored objects, so that an account's
// uploads sent at once cannot each find room that only one of them has.
class StorageQuota
{
public:
    // The storage folder's block: a file of one byte or none takes this.
    static constexpr qint64 BlockBytes = 4096;

    // What objects take: their bytes on disk, and how many there are.
    struct Usage
    {
        qint64 bytes = 0;
        qint64 objects = 0;
    };

    explicit StorageQuota(Usage perAccount);

    // What an object of `size` bytes takes on disk.
    static qint64 blocksOf(qint64 size);

    // An upload held against its account (its bytes on disk and one object)
    // until it is stored or refused; released when this ends.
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
        Usage used;
        Usage limit;
        bool tooManyObjects() const { return used.objects + 1 > limit.objects; }
    };

    // Holds an upload of `size` bytes for the account, or says it is full.
    // `stored` reads what the account's committed objects take (the object
    // an upload replaces left out); it is read after this upload is counted,
    // so that of two uploads at once the later always sees the earlier,
    // stored or not.
    std::variant<Reservation, Full> reserve(
        const QString& account, qint64 size, const std::function<Usage()>& stored);

    Usage limit() const { return m_limit; }

private:
    void release(const QString& account, qint64 bytes);

    const Usage m_limit;
    std::mutex m_mutex;
    QHash<QString, Usage> m_underWay;
};
