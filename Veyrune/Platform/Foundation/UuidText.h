#pragma once

#include <QString>
#include <QUuid>

// "1B4E28BA-2FA1-11D2-883F-0016D3CCA427": how this program writes an id
// everywhere (store, backend rows, filters, logs), hyphenated and upper case.
inline QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}
