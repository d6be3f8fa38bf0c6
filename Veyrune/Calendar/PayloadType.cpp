#include "PayloadType.h"

PayloadType::PayloadType(QString word)
    : m_word(std::move(word))
    , m_kind(calendarKindOf(m_word))
{ }
