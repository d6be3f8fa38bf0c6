#pragma once

#include <QLatin1String>
#include <QStringList>

namespace RecordCoding {

// Collects the column keys of a record in field order.
class KeyCollector
{
public:
    template <typename T>
    void operator()(const char* key, const T&)
    {
        m_keys.append(QLatin1String(key));
    }
    QStringList keys() const { return m_keys; }

private:
    QStringList m_keys;
};

} // namespace RecordCoding
