#include "StepRef.h"

#include "Veyrune/Platform/Foundation/Clock.h"

void StepRef::stamp()
{
    write(m_fields->updatedAt, Clock::now());
    write(m_fields->pending, true);
}
