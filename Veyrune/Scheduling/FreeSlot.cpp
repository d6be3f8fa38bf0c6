#include "FreeSlot.h"

#include "Veyrune/Platform/Foundation/DateDescription.h"

const QString& FreeSlot::startDescription() const
{
    if (m_startDescription.isEmpty())
        m_startDescription = dateDescription(startTime);
    return m_startDescription;
}
