#include "ApplyLog.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/EntityDescription.h"

namespace {

// "task step" for LocalTaskStep.
QString kindOf(const EntityDescription& entity)
{
    QString name = entity.name();
    if (name.startsWith(u"Local"))
        name.remove(0, 5);
    QString words;
    for (const QChar c : std::as_const(name)) {
        if (c.isUpper() && !words.isEmpty())
            words += u' ';
        words += c.toLower();
    }
    return words;
}

QString keyText(const QVariant& key)
{
    return key.typeId() == QMetaType::QUuid ? uuidText(key.toUuid()) : key.toString();
}

} // namespace

namespace ApplyLog {

void deletionApplied(const EntityDescription& entity, const QVariant& key)
{
    Log::line(u"[Sync]", Log::Marker::Deletion,
        QStringLiteral("%1 %2: deleted on the server, removed here").arg(kindOf(entity), keyText(key)));
}

void unsentChangeReplaced(const EntityDescription& entity, const QVariant& key)
{
    Log::line(u"[Sync]", Log::Marker::Warning,
        QStringLiteral("%1 %2: a later change on the server replaces unsent local changes")
            .arg(kindOf(entity), keyText(key)));
}

void unsentRemovalGaveWay(const EntityDescription& entity, const QVariant& key)
{
    Log::line(u"[Sync]", Log::Marker::Warning,
        QStringLiteral("%1 %2: changed on the server after its removal here, so it stays")
            .arg(kindOf(entity), keyText(key)));
}

void removalGaveWay(const EntityDescription& entity, const QVariant& key)
{
    Log::line(u"[Sync]", Log::Marker::Warning,
        QStringLiteral("%1 %2: removed on the server before its change here, so it stays and goes up")
            .arg(kindOf(entity), keyText(key)));
}

} // namespace ApplyLog
