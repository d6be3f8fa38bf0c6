#include "DetailScreen.h"

#include "Veyrune/Platform/Persistence/PersistentModel.h"

QUuid DetailScreen::itemId() const
{
    return item ? item->valueForKey(u"localId").value<QUuid>() : QUuid();
}
