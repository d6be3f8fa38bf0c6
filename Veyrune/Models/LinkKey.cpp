#include "LinkKey.h"

#include "Veyrune/Platform/Persistence/StoredValue.h"

#include <QStringList>

namespace LinkKey {

QString compose(std::initializer_list<QUuid> ids)
{
    QStringList parts;
    for (const QUuid& id : ids)
        parts.append(StoredValue::uuidText(id));
    return parts.join(u'_');
}

} // namespace LinkKey
