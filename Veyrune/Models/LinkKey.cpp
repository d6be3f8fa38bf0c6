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

} // namespace LinkKey
