#include "LinkKey.h"

#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QStringList>

namespace LinkKey {

QString compose(std::initializer_list<QUuid> ids)
{
    QStringList parts;
    for (const QUuid& id : ids)
        parts.append(uuidText(id));
    return parts.join(u'_');
}

QList<QUuid> parse(const QString& key)
{
    QList<QUuid> ids;
    for (const QString& part : key.split(u'_')) {
        const QUuid id = QUuid::fromString(part);
        if (id.isNull())
            return {};
        ids.append(id);
    }
    return ids;
}

} // namespace LinkKey
