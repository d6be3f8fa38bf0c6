#include "RowLayout.h"

#include <cstring>

namespace RecordCoding {

void RowLayout::fill(const JsonRows& rows, const FieldKeys& keys)
{
    const std::vector<JsonRows::Member>& members = rows.members();
    m_values.assign(keys.size(), nullptr);
    if (rows.keyOrder() != m_keyOrder || m_fieldOfMember.size() != members.size()) {
        // The last texts are views of the rows that set the order before: of
        // another response, maybe, whose bytes are gone.
        m_lastTexts.assign(keys.size(), {});
        m_keyOrder = rows.keyOrder();
        m_fieldOfMember.resize(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            const int field = keys.fieldOf(members[i].key);
            const bool taken = field >= 0 && m_values[size_t(field)];
            m_fieldOfMember[i] = taken ? -1 : field;
            if (field >= 0 && !taken)
                m_values[size_t(field)] = &members[i].value;
        }
        return;
    }
    for (size_t i = 0; i < members.size(); ++i) {
        if (const int field = m_fieldOfMember[i]; field >= 0)
            m_values[size_t(field)] = &members[i].value;
    }
}

QString RowLayout::plainText(size_t field, QByteArrayView text)
{
    LastText& last = m_lastTexts[field];
    if (last.bytes.size() == text.size() && !last.text.isNull()
        && std::memcmp(last.bytes.data(), text.data(), size_t(text.size())) == 0)
        return last.text;
    last.text = JsonRows::Value { JsonRows::Type::String, text, false }.toString();
    last.bytes = text;
    return last.text;
}

} // namespace RecordCoding
