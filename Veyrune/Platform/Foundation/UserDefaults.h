#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <optional>

// The user's settings: one JSON file that keeps every value's type (text,
// number, Boolean, date, data, array, dictionary), because callers accept a
// stored setting only when it has the type they expect. Each read names its
// default at the place of use. Main thread only.
class UserDefaults : public QObject
{
    Q_OBJECT

public:
    // The program's settings, in the XDG config location.
    static UserDefaults& standard();

    explicit UserDefaults(const QString& filePath, QObject* parent = nullptr);

    bool contains(const QString& key) const;
    QVariant object(const QString& key) const;
    QStringList keys() const;

    // Each typed read answers only when the stored value has that type.
    std::optional<QString> string(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    std::optional<QDateTime> date(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QVariantList> array(const QString& key) const;
    std::optional<QVariantMap> dictionary(const QString& key) const;

    QString string(const QString& key, const QString& fallback) const
    {
        return string(key).value_or(fallback);
    }
    bool boolean(const QString& key, bool fallback) const { return boolean(key).value_or(fallback); }
    qint64 integer(const QString& key, qint64 fallback) const { return integer(key).value_or(fallback); }
    double number(const QString& key, double fallback) const { return number(key).value_or(fallback); }

    // Stores a QString, bool, integer, double, QDateTime, QByteArray, QVariantList
    // or QVariantMap (nested values of the same kinds); a null QVariant removes.
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);

    QString filePath() const { return m_filePath; }
    // Where the settings file found at start was moved because it could not
    // be read (broken JSON, cut short, empty, or not a regular file); empty
    // when nothing was moved.
    QString setAsidePath() const { return m_setAsidePath; }

Q_SIGNALS:
    void changed(const QString& key);

private:
    void load();
    void setAside(const QString& reason);
    void persist() const;

    QString m_filePath;
    QString m_setAsidePath;
    // False when an unreadable file could not be moved: it is never written over.
    bool m_writable = true;
    QVariantMap m_values;
};
