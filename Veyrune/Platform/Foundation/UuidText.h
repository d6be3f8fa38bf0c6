#pragma once

#include <QString>
#include <QUuid>

#include <array>
#include <cstring>

// "1B4E28BA-2FA1-11D2-883F-0016D3CCA427": how this program writes an id
// everywhere (store, backend rows, filters, logs), hyphenated and upper case.
constexpr int UuidTextLength = 36;

namespace UuidTextDigits {

// Each byte's two hex digits, upper case.
template <typename Char>
inline constexpr std::array<Char, 512> pairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<Char, 512> made {};
    for (int byte = 0; byte < 256; ++byte) {
        made[2 * byte] = Char(digits[byte >> 4]);
        made[2 * byte + 1] = Char(digits[byte & 0xF]);
    }
    return made;
}();

} // namespace UuidTextDigits

// The id's UuidTextLength characters written into `out`, each byte's digits at
// their fixed place, read from the id's fields as they lie: a sync writes tens
// of thousands of ids into its filters and rows, and Qt's text and its
// upper-casing cost ten times this.
template <typename Char>
void writeUuidText(const QUuid& id, Char* out)
{
    const auto put = [out](int at, unsigned byte) {
        std::memcpy(out + at, &UuidTextDigits::pairs<Char>[2 * (byte & 0xFF)], 2 * sizeof(Char));
    };
    put(0, id.data1 >> 24);
    put(2, id.data1 >> 16);
    put(4, id.data1 >> 8);
    put(6, id.data1);
    put(9, id.data2 >> 8);
    put(11, id.data2);
    put(14, id.data3 >> 8);
    put(16, id.data3);
    put(19, id.data4[0]);
    put(21, id.data4[1]);
    for (int i = 2; i < 8; ++i)
        put(24 + 2 * (i - 2), id.data4[i]);
    out[8] = out[13] = out[18] = out[23] = Char('-');
}

inline QString uuidText(const QUuid& id)
{
    QString text(UuidTextLength, Qt::Uninitialized);
    writeUuidText(id, reinterpret_cast<char16_t*>(text.data()));
    return text;
}
