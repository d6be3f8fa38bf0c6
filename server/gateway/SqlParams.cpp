#include "SqlParams.h"

QString SqlParams::add(std::optional<QByteArray> value, Oid type)
{
    m_values.push_back(std::move(value));
    m_types.push_back(type);
    return u'$' + QString::number(m_values.size());
}

std::vector<const char*> SqlParams::pointers() const
{
    std::vector<const char*> result;
    result.reserve(m_values.size());
    for (const auto& value : m_values)
        result.push_back(value ? value->constData() : nullptr);
    return result;
}

std::vector<int> SqlParams::lengths() const
{
    std::vector<int> result;
    result.reserve(m_values.size());
    for (const auto& value : m_values)
        result.push_back(value ? int(value->size()) : 0);
    return result;
}
