#include "EmailAddress.h"

namespace EmailAddress {

bool isPlausible(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1 || address.size() > 255)
        return false;
    for (const QChar c : address) {
        if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u",;<>\"").contains(c))
            return false;
    }
    return true;
}

} // namespace EmailAddress
