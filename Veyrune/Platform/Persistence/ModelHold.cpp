#include "ModelHold.h"

#include "ModelContext.h"
#include "PersistentModel.h"

#include <utility>

ModelHold::ModelHold(PersistentModel* object)
    : m_object(object ? &object->row() : nullptr)
{
    if (m_object)
        ++m_object->m_holds;
}

ModelHold::ModelHold(const ModelHold& other)
    : ModelHold(other.m_object)
{ }

ModelHold::ModelHold(ModelHold&& other) noexcept
    : m_object(std::exchange(other.m_object, nullptr))
{ }

ModelHold& ModelHold::operator=(ModelHold other) noexcept
{
    std::swap(m_object, other.m_object);
    return *this;
}

ModelHold::~ModelHold()
{
    if (!m_object || --m_object->m_holds > 0 || !m_object->m_passing || !m_object->m_context)
        return;
    m_object->m_context->scheduleLetGo();
}
