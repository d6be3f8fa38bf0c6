#include "AppRef.h"

#include "Veyrune/Platform/Foundation/Clock.h"

void AppRef::stamp()
{
    write(m_fields->updatedAt, Clock::now());
    write(m_fields->pending, true);
}
