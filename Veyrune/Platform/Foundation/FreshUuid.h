#pragma once

#include <QByteArrayView>
#include <QRandomGenerator>
#include <QUuid>

#include <array>
#include <cstring>

// A random (version 4) id for what lives only in memory, such as the items
// of one calendar build, drawn from Qt's seeded generator. QUuid::createUuid()
// asks the system's generator, which on some processors is an instruction
// taking a microsecond a draw, and a week's build draws hundreds.
inline QUuid freshUuid()
{
    std::array<quint32, 4> words;
    QRandomGenerator::global()->fillRange(words.data(), qsizetype(words.size()));
    std::array<char, 16> bytes;
    static_assert(sizeof bytes == sizeof words);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    bytes[6] = char((bytes[6] & 0x0F) | 0x40);
    bytes[8] = char((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}
