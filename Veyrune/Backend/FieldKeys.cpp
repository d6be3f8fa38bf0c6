#include "FieldKeys.h"

namespace RecordCoding {

int FieldKeys::fieldOf(QByteArrayView name) const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == name)
            return int(i);
    }
    return -1;
}

} // namespace RecordCoding
