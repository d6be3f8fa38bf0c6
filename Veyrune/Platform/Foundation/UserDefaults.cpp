#include "UserDefaults.h"

#include "Clock.h"
#include "Iso8601.h"
#include "Log.h"
#include "RegularFile.h"
#include "SetAside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// JSON has no dates or bytes: they travel as one-member objects with a marker key.
const QString DateMarker = QStringLiteral("$date");
const QString DataMarker = QStringLiteral("$data");
// Far above what settings hold (a few pictures' bytes at most), far below what
// would strain memory.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

QJsonValue toJson(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDateTime:
        return QJsonObject { { DateMarker,
            Iso8601::format(value.toDateTime(), Iso8601::Fraction::Milliseconds) } };
    case QMetaType::QByteArray:
        return QJsonObject { { DataMarker, QString::fromLatin1(value.toByteArray().toBase64()) } };
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QJsonArray array;
        for (const QVariant& item : value.toList())
            array.append(toJson(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), toJson(it.value()));
        return object;
    }
    default:
        return value.toString();
    }
}

QVariant fromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const auto whole = qint64(number);
        if (double(whole) == number)
            return whole;
        return number;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& item : value.toArray())
            list.append(fromJson(item));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        if (object.size() == 1 && object.contains(DateMarker)) {
            if (auto date = Iso8601::parse(object.value(DateMarker).toString()))
                return *date;
        }
        if (object.size() == 1 && object.contains(DataMarker))
            return QByteArray::fromBase64(object.value(DataMarker).toString().toLatin1());
        QVariantMap map;
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), fromJson(it.value()));
        return map;
    }
    default:
        return {};
    }
}

bool isNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double
        || value.typeId() == QMetaType::Int;
}

} // namespace

UserDefaults& UserDefaults::standard()
{
    static UserDefaults* instance
        = new UserDefaults(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
            + QStringLiteral("/defaults.json"));
    return *instance;
}

UserDefaults::UserDefaults(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
{
    load();
}

bool UserDefaults::contains(const QString& key) const
{
    return m_values.contains(key);
}

QVariant UserDefaults::object(const QString& key) const
{
    return m_values.value(key);
}

QStringList UserDefaults::keys() const
{
    return m_values.keys();
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> UserDefaults::boolean(const QString& key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> UserDefaults::integer(const QString& key) const
{
    const QVariant value = m_values.value(key);
    if (!isNumber(value))
        return std::nullopt;
    return value.toLongLong();
}

std::optional<double> UserDefaults::number(const QString& key) const
{
    const QVariant value = m_values.value(key);
    if (!isNumber(value))
        return std::nullopt;
    return value.toDouble();
}

std::optional<QDateTime> UserDefaults::date(const QString& key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return value.toDateTime();
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QVariantList> UserDefaults::array(const QString& key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toList();
}

std::optional<QVariantMap> UserDefaults::dictionary(const QString& key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    // Normalise through JSON so a read answers exactly what a reload would.
    m_values.insert(key, fromJson(toJson(value)));
    persist();
    Q_EMIT changed(key);
}

void UserDefaults::remove(const QString& key)
{
    if (m_values.remove(key) == 0)
        return;
    persist();
    Q_EMIT changed(key);
}

void UserDefaults::load()
{
    const auto contents = RegularFile::read(m_filePath, MaxFileBytes);
    if (!contents) {
        if (contents.error().kind != RegularFile::Failure::Kind::missing)
            setAside(contents.error().message);
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*contents, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        setAside(
            error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object"));
        return;
    }
    m_values = fromJson(document.object()).toMap();
}

// Before anything is written: a file cut short by a crash or edited by hand
// keeps the person's settings, which the next write would replace.
void UserDefaults::setAside(const QString& reason)
{
    const QString target = SetAside::freeName(m_filePath, Clock::now());
    if (!QFile::rename(m_filePath, target)) {
        m_writable = false;
        Log::line(u"[UserDefaults]", Log::Marker::Failed,
            QStringLiteral("cannot read %1 (%2) nor move it aside; settings are kept until Veyrune closes")
                .arg(m_filePath, reason));
        return;
    }
    m_setAsidePath = target;
    Log::line(u"[UserDefaults]", Log::Marker::Repair,
        QStringLiteral("moved the unreadable settings file %1 (%2) to %3").arg(m_filePath, reason, target));
}

void UserDefaults::persist() const
{
    if (!m_writable)
        return;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    QJsonObject object;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        object.insert(it.key(), toJson(it.value()));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 || !file.commit())
        Log::line(u"[UserDefaults]", Log::Marker::Failed, QStringLiteral("cannot write ") + m_filePath);
}
