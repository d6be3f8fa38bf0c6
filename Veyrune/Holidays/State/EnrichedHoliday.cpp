#include "EnrichedHoliday.h"

#include <QCryptographicHash>

QUuid EnrichedHoliday::id() const
{
    const QString text = holiday.country + u'-' + holiday.name + u'-' + holiday.date.iso;
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return QUuid::fromRfc4122(QByteArrayView(digest).first(16));
}
