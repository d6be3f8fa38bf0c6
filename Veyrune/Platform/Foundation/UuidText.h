#pragma once

#include <QString>
#include <QUuid>

// "1B4E28BA-2FA1-11D2-883F-0016D3CCA427": how this program writes an id
// everywhere (store, backend rows, filters, logs), hyphenated and upper case.
// Written digit by digit: a sync writes tens of thousands of ids into its
// filters and rows, and Qt's text and its upper-casing cost ten times this.
inline QString uuidText(const QUuid& id)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    QString text(36, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto put = [&out](quint64 value, int count) {
        for (int shift = (count - 1) * 4; shift >= 0; shift -= 4)
            *out++ = digits[(value >> shift) & 0xF];
    };
    put(id.data1, 8);
    *out++ = u'-';
    put(id.data2, 4);
    *out++ = u'-';
    put(id.data3, 4);
    *out++ = u'-';
    put(quint64(id.data4[0]) << 8 | id.data4[1], 4);
    *out++ = u'-';
    quint64 node = 0;
    for (int i = 2; i < 8; ++i)
        node = node << 8 | id.data4[i];
    put(node, 12);
    return text;
}
