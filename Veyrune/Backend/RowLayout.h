#pragma once

#include "FieldKeys.h"
#include "JsonRows.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace RecordCoding {

// What the rows of one response share while they are read: which field each
// member fills, by the member's place in the row (rows of one response list
// their names in one order, so this is matched once per order,
// JsonRows::keyOrder()), and each text field's last string.
class RowLayout
{
public:
    // Takes the current row's values in field order; null where the row has
    // no such key. A name given twice fills its field from its first place,
    // as a search would.
    void fill(const JsonRows& rows, const FieldKeys& keys);
    const JsonRows::Value* value(size_t field) const { return m_values[field]; }
    // The text of a plain (unescaped) string value of `field`. A value the
    // field's row before held shares that row's string: status, units and
    // kinds repeat down a response, and each string of its own cost an
    // allocation.
    QString plainText(size_t field, QByteArrayView text);

private:
    struct LastText
    {
        QByteArrayView bytes;
        QString text;
    };

    std::vector<int> m_fieldOfMember;
    quint64 m_keyOrder = 0;
    std::vector<const JsonRows::Value*> m_values;
    std::vector<LastText> m_lastTexts;
};

} // namespace RecordCoding
